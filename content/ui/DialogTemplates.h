#pragma once
#include <string>

namespace content::ui {

/// A sample dialog in the shared look (ribbon title, a line of text, a coin amount, a primary and
/// a secondary button, the close button); every button closes it. Shown by the dialogs scene.
inline const std::string kSamplePopupTemplate = "Prefabs/Dialogs/SamplePopup";

/// Registers the shared look's pictures, the toast behind DATA_RESOURCES::PREFAB::TOAST and the
/// sample dialog.
void registerDialogTemplates();

}  // namespace content::ui
