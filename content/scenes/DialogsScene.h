#pragma once
#include <string>

namespace content::scenes {

/// The dialog framework on show, outside the stage flow: the root with its managers (no stage is
/// opened), a button that shows the toast, one that opens the sample dialog, and a rewarded-video
/// button whose rewards count up on screen, and the snap list of five swipeable cards.
inline const std::string kDialogsScene = "dialogs";

void buildDialogsScene();

}  // namespace content::scenes
