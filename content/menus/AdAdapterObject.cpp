#include "content/menus/AdAdapterObject.h"

#include "content/common/UiKit.h"
#include "game/services/FBAds.h"

namespace content {

namespace {
// Above the game's own canvases, so the panel covers them all.
constexpr int kPanelSortOrder = 1000;
}  // namespace

engine::GameObject& placeAdAdapter(engine::World& world) {
    engine::GameObject& root = ui::canvas(world, "FBAds", kPanelSortOrder);
    auto& ads = root.addComponent<FBAds>();
    ads.Interstitialid = kInterstitialPlacement;
    ads.istest_ad = false;
    // No banner and no rewarded video: nothing in the game shows them.
    engine::GameObject& panel = ui::panel(world, root, "TansPanel", engine::Color(0.02f, 0.03f, 0.05f, 0.96f));
    panel.setActive(false);
    ads.TansPanel = &panel;
    return root;
}

}  // namespace content
