/*
 * Builds the draw items that lie over the game and decides what a tap on the ad panel does. It
 * keeps no state of its own: a call reads the current ad services, the ad panel and the toast, and
 * appends boxes and labels to the list. Positions are in pixels with y growing upwards, scaled
 * from the shorter side of the screen. Drawing and tapping ask the same function for the close
 * control, so what is shown and what reacts agree as long as both get the same width and height.
 */
#include "engine/render/platform_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ads/ad_panel.h"
#include "engine/ads/local_ad_network.h"
#include "engine/ads/local_mediation.h"
#include "engine/platform/toast.h"

namespace engine {
namespace {

// Items share this one order, so the number does not put a label above its box; only the sequence
// of the push_back calls tells them apart.
constexpr int kOverlayOrder = 1 << 20;

DrawItem Box(const char* name, Rect r, Color color, float corner = 0) {
    DrawItem item;
    item.shape = DrawShape::Rectangle;
    item.space = DrawSpace::Ui;
    item.center = {r.x + r.width / 2, r.y + r.height / 2};
    item.size = {r.width, r.height};
    item.cornerRadius = corner;
    item.color = color;
    item.sortingOrder = kOverlayOrder;
    item.name = name;
    return item;
}

DrawItem Label(const char* name, Rect r, std::string text, float size, Color color) {
    DrawItem item = Box(name, r, color);
    item.shape = DrawShape::Text;
    item.text.text = std::move(text);
    item.text.fontSize = size;
    item.text.alignment = TextAnchor::MiddleCenter;
    item.text.horizontalOverflow = HorizontalWrapMode::Wrap;
    item.text.verticalOverflow = VerticalWrapMode::Overflow;
    return item;
}

// One density-independent unit: the overlay keeps its size on small and large windows.
float Unit(int width, int height) {
    // A 1280 x 720 and a 720 x 1280 screen both give 1; 1920 x 1080 gives 1.5.
    return std::min(width, height) / 720.0f;
}

Rect BannerRect(ads::AdPosition position, ads::AdSize size, int width, int height) {
    float u = Unit(width, height);
    // At a unit of 1 a 320 x 50 ad takes 480 x 75 pixels. x and y start at bottom centre, so a
    // case sets only what differs and Bottom sets nothing.
    float w = size.width * u * 1.5f, h = size.height * u * 1.5f;
    float x = (width - w) / 2, y = 0;
    switch (position) {
        case ads::AdPosition::Top:
            y = height - h;
            break;
        case ads::AdPosition::TopLeft:
            x = 0, y = height - h;
            break;
        case ads::AdPosition::TopRight:
            x = width - w, y = height - h;
            break;
        case ads::AdPosition::BottomLeft:
            x = 0;
            break;
        case ads::AdPosition::BottomRight:
            x = width - w;
            break;
        case ads::AdPosition::Center:
            y = (height - h) / 2;
            break;
        case ads::AdPosition::Bottom:
            break;
    }
    return {x, y, w, h};
}

void AddBanner(DrawList& list, Rect r, const std::string& label) {
    list.items.push_back(Box("Banner", r, Color::FromRGB(250, 250, 245)));
    list.items.back().outlineWidth = 2;
    list.items.back().outlineColor = Color::FromRGB(200, 160, 40);
    list.items.push_back(Label("Banner", r, label, r.height * 0.35f, Color::FromRGB(60, 60, 60)));
}

}  // namespace

std::optional<Rect> PlatformOverlay::CloseControl(int width, int height) {
    const ads::AdPanelState& s = ads::AdPanel::State();
    if (!s.showing || !s.canClose) return std::nullopt;
    float u = Unit(width, height), side = 72 * u;
    // On 1280 x 720 this is a 72 pixel square at x 1184, y 624, set 24 pixels in from the top
    // right corner.
    return Rect{width - side - 24 * u, height - side - 24 * u, side, side};
}

bool PlatformOverlay::Tap(Vector2 p, int width, int height) {
    if (!ads::AdPanel::IsShowing()) return false;
    // Until the panel may close, CloseControl gives nothing and a tap anywhere counts as a click
    // on the ad. The whole square reacts, though it is drawn round.
    if (auto close = CloseControl(width, height); close && close->Contains(p))
        ads::AdPanel::Close();
    else
        ads::AdPanel::Click();
    return true;
}

void PlatformOverlay::Append(DrawList& list) {
    const int w = list.width, h = list.height;
    const float u = Unit(w, h);

    // With a network of another type the cast gives null and this step adds nothing.
    if (auto* network = dynamic_cast<ads::LocalAdNetwork*>(&ads::AdNetwork::Current()))
        for (const auto& banner : network->Banners())
            if (banner.loaded && banner.visible)
                AddBanner(list, BannerRect(banner.position, banner.size, w, h),
                          "Test ad · " + banner.adUnitId);
    if (auto* mediation =
            dynamic_cast<ads::LocalMediationService*>(&ads::MediationService::Current())) {
        const auto& banner = mediation->banner();
        if (banner.loaded && banner.visible)
            AddBanner(list, BannerRect(ads::AdPosition::Bottom, ads::AdSize::Banner(), w, h),
                      "Test ad · mediation");
    }

    const ads::AdPanelState& s = ads::AdPanel::State();
    // Appended after the banners so that the panel lies over them.
    if (s.showing) {
        Rect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
        list.items.push_back(Box("AdPanel", all, Color::FromRGB(16, 18, 30)));
        std::string title = s.title.empty() ? std::string("Test ad") : s.title;
        list.items.push_back(Label("AdPanelTitle", {0, h * 0.5f, all.width, h * 0.25f}, title,
                                   56 * u, Color::white()));
        std::string countdown;
        // Rounding up keeps the count from showing 0 while time is left: 4.2 seconds reads 5, 0.3
        // reads 1.
        if (!s.canClose)
            countdown =
                s.rewarded
                    ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(s.secondsLeft)))
                    : fmt::format("{} s", static_cast<int>(std::ceil(s.secondsLeft)));
        else
            countdown = s.rewardEarned ? "Reward earned - close the ad" : "Close the ad";
        list.items.push_back(Label("AdPanelCountdown", {0, h * 0.3f, all.width, h * 0.15f},
                                   countdown, 36 * u, Color::FromRGB(255, 214, 64)));
        if (auto close = CloseControl(w, h)) {
            list.items.push_back(
                Box("AdPanelClose", *close, Color::FromRGB(230, 230, 230), close->width / 2));
            list.items.push_back(Label("AdPanelClose", *close, "X", close->height * 0.5f,
                                       Color::FromRGB(30, 30, 30)));
        }
    }

    if (auto toast = Toast::Visible()) {
        // On 1280 x 720 the width is min(1024, 900) = 900, on 720 x 1280 it is min(576, 900) =
        // 576, so a narrow screen keeps a margin.
        float tw = std::min(w * 0.8f, 900 * u), th = 72 * u;
        Rect r{(w - tw) / 2, 120 * u, tw, th};
        list.items.push_back(Box("Toast", r, Color{0.1f, 0.1f, 0.1f, 0.85f}, th / 2));
        list.items.push_back(Label("Toast", r, toast->text, 30 * u, Color::white()));
    }
}

}  // namespace engine
