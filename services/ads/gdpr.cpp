/*
 * Builds the consent canvas and wires its three buttons to the ad manager. The template creates
 * the panel, adds the component and hands it the buttons; Start then attaches the click handlers.
 * The component neither stores the answer nor closes the canvas itself: both answers are passed on
 * to the manager.
 */
#include "services/ads/gdpr.h"

#include "engine/platform/links.h"
#include "engine/platform/service_settings.h"
#include "services/ads/ad_manager.h"
#include "services/ui/ui_parts.h"

namespace services {

using engine::Color;

void GDPR::Start() {
    if (engine::Button* button = ShowPP.get()) {
        // Cleared first so that one click runs one handler; a listener left on the button would
        // run as well.
        button->onClick.Clear();
        button->onClick.Subscribe(this, [] {
            // The manager is looked up at the click, not at Start, so one made after this canvas
            // is still found.
            if (AdManager* manager = AdManager::Instance.get())
                manager->OnUserClickPrivacyPolicy();
            else
                engine::Links::OpenURL(
                    engine::ServiceSettings::Get(engine::ServiceSettings::kPrivacyPolicyUrl));
        });
    }
    if (engine::Button* button = Accept.get()) {
        button->onClick.Clear();
        button->onClick.Subscribe(this, [] {
            if (AdManager* manager = AdManager::Instance.get()) manager->OnUserClickAccept();
        });
    }
    if (engine::Button* button = Cancle.get()) {
        button->onClick.Clear();
        button->onClick.Subscribe(this, [] {
            if (AdManager* manager = AdManager::Instance.get()) manager->OnUserClickCancel();
        });
    }
}

engine::Prefab CanvasGDPRPrefab() {
    return {"CanvasGDPR", [](engine::GameObject& root) {
                // Above every game canvas: the question must be answered before play goes on.
                ui::MakeCanvas(root, 100);
                engine::Transform& canvas = root.transform();
                ui::AddImage(*ui::MakeFill("Shade", canvas), Color::FromRGB(0, 0, 0, 180));
                engine::GameObject* panel =
                    ui::MakeRect("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {1200, 640});
                ui::AddImage(*panel, Color::FromRGB(245, 245, 250));
                engine::Transform& p = panel->transform();
                ui::AddText(*ui::MakeRect("Title", p, {0.5f, 1}, {0, -90}, {1100, 100}),
                            "Personalised ads?", 64, Color::FromRGB(30, 30, 40));
                ui::AddText(*ui::MakeRect("Question", p, {0.5f, 0.5f}, {0, 40}, {1100, 200}),
                            "We use your data to show ads that suit you. You can change your "
                            "answer at any time.",
                            36, Color::FromRGB(60, 60, 70));
                // The buttons are assigned after the component is added, so Start must run after
                // this function to find them. It skips a reference that is still empty, which
                // leaves that button without a handler.
                auto* gdpr = root.AddComponent<GDPR>();
                // The three buttons sit 380 apart and are 320 wide, which leaves a gap of 60
                // between neighbours.
                gdpr->ShowPP = ui::MakeButton("ShowPP", p, {0.5f, 0}, {-380, 110}, {320, 100},
                                              "Privacy policy", Color::FromRGB(140, 140, 150));
                gdpr->Cancle = ui::MakeButton("Cancle", p, {0.5f, 0}, {0, 110}, {320, 100},
                                              "No, thanks", Color::FromRGB(200, 90, 80));
                gdpr->Accept = ui::MakeButton("Accept", p, {0.5f, 0}, {380, 110}, {320, 100},
                                              "Accept", Color::FromRGB(70, 160, 90));
            }};
}

}  // namespace services
