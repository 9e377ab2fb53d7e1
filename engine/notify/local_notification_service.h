#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/notify/notification_service.h"

namespace engine::notify {

/// Local notifications on a desktop. The channels, the schedule and the displayed notifications
/// are kept in `notifications.json` in a data directory, rewritten after each change (through a
/// temporary file and a rename, so a kill leaves the old or the new file), and read back by the
/// next instance. A file that cannot be read is moved aside to `notifications.json.unreadable-<n>`
/// and reported at error level; the service then starts empty (one that cannot be moved is left
/// alone and not saved over).
///
/// Once a frame (through `ServicePump`) it compares the schedule with `Clock::Now()`: a due
/// notification is posted as a toast ("title: text"), listed as displayed and raised as
/// `notificationReceived`; a repeating one moves on to its next time in the future (a long
/// absence posts it once), any other leaves the schedule. Main thread only.
class LocalNotificationService final : public NotificationService {
public:
    static constexpr const char* kFileName = "notifications.json";

    /// An empty `directory` keeps everything in memory.
    explicit LocalNotificationService(std::filesystem::path directory = {});
    ~LocalNotificationService() override;

    void RegisterChannel(const NotificationChannel& channel) override;
    std::vector<NotificationChannel> Channels() const override { return channels_; }
    int SendNotification(const Notification& notification, const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::vector<ScheduledNotification> Scheduled() const override;
    std::vector<ScheduledNotification> Displayed() const override { return displayed_; }

    /// Posts what is due now (the frame hook calls this).
    void PostDue();

    /// "" when kept in memory.
    const std::filesystem::path& filePath() const { return file_; }
    /// Where an unreadable file was moved ("" when none was).
    const std::filesystem::path& setAsidePath() const { return setAside_; }

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    bool blocked_ = false;
    int tickId_ = 0;
    int nextId_ = 1;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> displayed_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine::notify
