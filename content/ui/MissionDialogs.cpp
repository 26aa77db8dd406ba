#include "content/ui/MissionDialogs.h"

namespace content::ui {

void registerMissionDialogs() {}

}  // namespace content::ui
