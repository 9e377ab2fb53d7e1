#pragma once

#include <memory>
#include <string>

#include "services/notify/local_notification.h"

namespace Game::Util {

/// The front the game uses: an `AndroidLocalNotification` on the channel "channel_id", named
/// after the product, with the icons "small" and "large".
class MobileLocalNotification final : public ILocalNotification {
public:
    static constexpr const char* kChannelId = "channel_id";
    /// The setting that names the product (the channel's name).
    static constexpr const char* kProductNameSetting = "app.product_name";
    static constexpr const char* kDefaultProductName = "Crew Games";

    /// Registers the channel.
    MobileLocalNotification();

    void SendNotification(const std::string& title, const std::string& content,
                          const engine::DateTime& triggerTime,
                          std::optional<engine::TimeSpan> interval) override;
    void ClearAllDisplayedNotifications() override;
    void CancelAllNotifications() override;

private:
    std::unique_ptr<ILocalNotification> _localNotification;
};

}  // namespace Game::Util
