#include "content/ui/RewardDialogs.h"

namespace content::ui {

void registerRewardDialogs() {}

}  // namespace content::ui
