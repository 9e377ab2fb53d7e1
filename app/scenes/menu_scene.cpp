/*
 * Builds a simple menu scene in code: a filled background, a title, a coin balance and a button
 * that loads scene 0. The balance text is kept up to date by a small component that listens to the
 * wallet while it is enabled. The builder creates the text first and then hands it to that
 * component.
 */
#include <fmt/format.h>

#include "app/build_list.h"
#include "app/scenes/ui_kit.h"
#include "core/profile/wallet.h"

namespace app {

using namespace engine;

namespace {

// Shows the wallet balance and follows its changes.
class WalletLabel : public Component {
public:
    Ref<Text> label;

protected:
    void OnEnable() override {
        subscription_ = core::Wallet::ChangetValue.Subscribe(this, [this](int v) { Show(v); });
        // Writes the current balance at once, so the label need not wait for a change to replace
        // its built-in text.
        Show(core::Wallet::GetValue());
    }
    // Uses the id kept by OnEnable, so disabling and enabling again does not pile up
    // subscriptions.
    void OnDisable() override { core::Wallet::ChangetValue.Unsubscribe(subscription_); }

private:
    void Show(int value) {
        // The text is looked up at each change, and a null result skips the write.
        if (Text* t = label.get()) t->text = fmt::format("Coins: {}", value);
    }
    int subscription_ = 0;
};

}  // namespace

// Build position 1 until the hub takes its place: the balance and a way back to the loading scene.
void BuildMenuScene(Scene& scene) {
    GameObject* canvas = ui::MakeCanvas(scene);
    ui::AddImage(*ui::MakeFill("Background", canvas->transform()), Color::FromRGB(30, 40, 70));
    ui::AddText(*ui::MakeRect("Title", canvas->transform(), {0.5f, 1}, {0, -140}, {1400, 160}),
                "Crew Games", 96, Color::white());
    GameObject* balance =
        ui::MakeRect("Balance", canvas->transform(), {0.5f, 0.5f}, {0, 60}, {1000, 120});
    Text* text = ui::AddText(*balance, "Coins: 0", 80, Color::FromRGB(255, 214, 64));
    balance->AddComponentWith<WalletLabel>([&](WalletLabel& w) { w.label = text; });
    Button* home = ui::MakeButton("HomeButton", canvas->transform(), {0.5f, 0.5f}, {0, -160},
                                  {420, 120}, "Reload", Color::FromRGB(70, 130, 220));
    home->onClick.Subscribe(home, [] { SceneManager::LoadScene(0); });
}

}  // namespace app
