#include "content/ui/SettingsDialogs.h"

namespace content::ui {

void registerSettingsDialogs() {}

}  // namespace content::ui
