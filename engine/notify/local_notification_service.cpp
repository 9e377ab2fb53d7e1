/*
 * Schedules notifications in memory, mirrors them to a JSON file and shows each as a toast once
 * its time has come. The constructor loads the file and registers a tick with `ServicePump`; each
 * tick runs `PostDue`, which moves due entries to the displayed list, reschedules repeats and
 * queues the received event. Methods that change the lists end in `Save`, which writes the whole
 * state anew. The lists stay the working copy, so a failed save is logged and the service carries
 * on.
 */
#include "engine/notify/local_notification_service.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/platform/service_settings.h"
#include "engine/platform/toast.h"
#include "engine/store/json_record.h"
#include "engine/store/temporary_file.h"
#include "engine/time/clock.h"

namespace engine::notify {
namespace {

// The stored form of a channel. The strings in `Fields` are the keys in the file, so a member can
// be renamed freely, but a changed key no longer matches files already written. Enums are kept as
// plain integers, so renumbering one changes what saved files mean.
struct ChannelRecord {
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = static_cast<int>(notify::Importance::Default);
    bool CanBypassDnd = false;
    bool CanShowBadge = true;
    bool EnableLights = false;
    bool EnableVibration = true;
    std::vector<std::int64_t> VibrationPattern;
    int LockScreenVisibility = static_cast<int>(notify::LockScreenVisibility::Public);

    static constexpr const char* JsonType = "NotificationChannel";
    static void Fields(json::Fields<ChannelRecord>& f) {
        f("id", &ChannelRecord::Id);
        f("name", &ChannelRecord::Name);
        f("description", &ChannelRecord::Description);
        f("importance", &ChannelRecord::Importance);
        f("canBypassDnd", &ChannelRecord::CanBypassDnd);
        f("canShowBadge", &ChannelRecord::CanShowBadge);
        f("enableLights", &ChannelRecord::EnableLights);
        f("enableVibration", &ChannelRecord::EnableVibration);
        f("vibrationPattern", &ChannelRecord::VibrationPattern);
        f("lockScreenVisibility", &ChannelRecord::LockScreenVisibility);
    }
};

struct NotificationRecord {
    int Id = 0;
    std::string ChannelId;
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    DateTime FireTime;
    /// 0: no repeat.
    std::int64_t RepeatTicks = 0;

    static constexpr const char* JsonType = "Notification";
    static void Fields(json::Fields<NotificationRecord>& f) {
        f("id", &NotificationRecord::Id);
        f("channelId", &NotificationRecord::ChannelId);
        f("title", &NotificationRecord::Title);
        f("text", &NotificationRecord::Text);
        f("smallIcon", &NotificationRecord::SmallIcon);
        f("largeIcon", &NotificationRecord::LargeIcon);
        f("fireTime", &NotificationRecord::FireTime);
        f("repeatTicks", &NotificationRecord::RepeatTicks);
    }
};

// The root of the file. `NextId` is stored as well as the lists, because cancelled notifications
// leave no trace in them and their ids would otherwise be handed out again after a restart.
struct StoreRecord {
    int NextId = 1;
    std::vector<ChannelRecord> Channels;
    std::vector<NotificationRecord> Scheduled;
    std::vector<NotificationRecord> Displayed;

    static constexpr const char* JsonType = "Notifications";
    static void Fields(json::Fields<StoreRecord>& f) {
        f("nextId", &StoreRecord::NextId);
        f("channels", &StoreRecord::Channels);
        f("scheduled", &StoreRecord::Scheduled);
        f("displayed", &StoreRecord::Displayed);
    }
};

// The values are matched by position, so their order must follow the members of `ChannelRecord`;
// two swapped bools would still compile.
ChannelRecord ToRecord(const NotificationChannel& c) {
    return ChannelRecord{c.id,
                         c.name,
                         c.description,
                         static_cast<int>(c.importance),
                         c.canBypassDnd,
                         c.canShowBadge,
                         c.enableLights,
                         c.enableVibration,
                         c.vibrationPattern,
                         static_cast<int>(c.lockScreenVisibility)};
}

NotificationChannel FromRecord(const ChannelRecord& r) {
    return NotificationChannel{r.Id,
                               r.Name,
                               r.Description,
                               static_cast<Importance>(r.Importance),
                               r.CanBypassDnd,
                               r.CanShowBadge,
                               r.EnableLights,
                               r.EnableVibration,
                               r.VibrationPattern,
                               static_cast<LockScreenVisibility>(r.LockScreenVisibility)};
}

NotificationRecord ToRecord(const ScheduledNotification& s) {
    const Notification& n = s.notification;
    return NotificationRecord{
        s.id,        s.channelId, n.title,    n.text,
        n.smallIcon, n.largeIcon, n.fireTime, n.repeatInterval ? n.repeatInterval->Ticks() : 0};
}

// Only a positive tick count becomes an interval. An interval of zero is therefore read back as no
// repeat, which agrees with `PostDue`, where such an entry fires once.
ScheduledNotification FromRecord(const NotificationRecord& r) {
    Notification n{r.Title, r.Text, r.SmallIcon, r.LargeIcon, r.FireTime, std::nullopt};
    if (r.RepeatTicks > 0) n.repeatInterval = TimeSpan(r.RepeatTicks);
    return ScheduledNotification{r.Id, r.ChannelId, std::move(n)};
}

// `write` may accept only part of the text, so the loop goes on from `done`: if 4096 of 10000
// bytes are taken, the next call offers the remaining 5904. A call interrupted by a signal is
// repeated; a result of 0 counts as failure, since retrying it might never end. Empty text
// succeeds without a call.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// An empty directory leaves `file_` empty, which makes the service memory-only: nothing is loaded
// and `Save` returns at once. Loading precedes the tick, so the first `PostDue` already sees
// entries that fell due while the program was not running.
LocalNotificationService::LocalNotificationService(std::filesystem::path directory) {
    if (!directory.empty()) {
        file_ = directory / kFileName;
        Load();
    }
    tickId_ = ServicePump::Add([this](double) { PostDue(); });
}

LocalNotificationService::~LocalNotificationService() {
    // The tick holds `this`, so it must not outlive the service.
    ServicePump::Remove(tickId_);
}

// Fills the lists from the file, or leaves them empty when there is none. Content that yields no
// value is moved aside so that the next `Save` does not destroy it; errors beside a usable value
// are only logged as warnings.
void LocalNotificationService::Load() {
    RemoveStaleTemporaryFiles(file_);
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto result = json::Read<StoreRecord>(buffer.str());
    if (!result.value) {
        // Looks for the first free name, `.unreadable-1`, then `.unreadable-2` and so on, because
        // a rename would replace an earlier copy of that name. Only one rename is tried; if it
        // fails, `setAside_` stays empty.
        for (int n = 1;; ++n) {
            std::filesystem::path aside = file_.string() + ".unreadable-" + std::to_string(n);
            if (std::filesystem::exists(aside, ec)) continue;
            std::filesystem::rename(file_, aside, ec);
            if (!ec) setAside_ = aside;
            break;
        }
        // An unreadable file that stayed in place is never written over.
        blocked_ = setAside_.empty();
        Log::Error(fmt::format("Notifications: {} cannot be read ({}); {}; starting empty",
                               file_.string(),
                               result.errors.empty() ? "unknown reason" : result.errors.front(),
                               blocked_ ? "it could not be moved aside and is not saved over"
                                        : "kept as " + setAside_.string()));
        return;
    }
    for (const auto& error : result.errors)
        Log::Warning(fmt::format("Notifications: {}: {}", file_.string(), error));
    const StoreRecord& store = *result.value;
    for (const auto& c : store.Channels) channels_.push_back(FromRecord(c));
    int highest = 0;
    for (const auto& r : store.Scheduled) {
        scheduled_.push_back(FromRecord(r));
        highest = std::max(highest, r.Id);
    }
    for (const auto& r : store.Displayed) {
        displayed_.push_back(FromRecord(r));
        highest = std::max(highest, r.Id);
    }
    // Ids must not collide with loaded entries even if the stored counter lags behind: with a
    // stored 5 and a highest id of 9, the next id is 10.
    nextId_ = std::max(store.NextId, highest + 1);
}

// Writes the full state to a temporary file and then renames it over the real one, so a failure
// midway leaves the previous file whole. Does nothing without a file or when an unreadable one had
// to stay in place.
void LocalNotificationService::Save() {
    if (file_.empty() || blocked_) return;
    StoreRecord store;
    store.NextId = nextId_;
    for (const auto& c : channels_) store.Channels.push_back(ToRecord(c));
    for (const auto& s : scheduled_) store.Scheduled.push_back(ToRecord(s));
    for (const auto& s : displayed_) store.Displayed.push_back(ToRecord(s));
    json::WriteOptions options;
    options.tagged = false;
    options.indented = true;
    std::string text = json::Write(store, options).text;

    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string temp = TemporaryFileFor(file_).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The order matters: the data is flushed to disk before the rename, so that after a crash the
    // real name does not lead to content that was never written.
    bool ok = fd >= 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // `close` can still report a write error, so its result counts too; the descriptor is closed
    // even when writing failed.
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok) {
        std::filesystem::rename(temp, file_, ec);
        ok = !ec;
    }
    if (!ok) {
        Log::Error(fmt::format("Notifications: cannot save {}: {}", file_.string(),
                               ec ? ec.message() : std::strerror(errno)));
        // A failed save leaves no half-written temporary file behind.
        std::filesystem::remove(temp, ec);
    }
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
    // The id is the key: registering it again replaces the channel in place, so its position in
    // the list is kept.
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end())
        *it = channel;
    else
        channels_.push_back(channel);
    Save();
}

int LocalNotificationService::SendNotification(const Notification& notification,
                                               const std::string& channelId) {
    ServicePump::Attach();
    // An unknown channel only causes a warning; the notification is still scheduled.
    if (std::none_of(channels_.begin(), channels_.end(),
                     [&](const NotificationChannel& c) { return c.id == channelId; }))
        Log::Warning(fmt::format("Notification sent on the unregistered channel '{}'", channelId));
    int id = nextId_++;
    scheduled_.push_back(ScheduledNotification{id, channelId, notification});
    Save();
    return id;
}

void LocalNotificationService::CancelNotification(int id) {
    auto match = [id](const ScheduledNotification& s) { return s.id == id; };
    // `+` evaluates both erasures, where `||` would skip the second after a hit. Both are needed
    // because a repeating notification can be displayed and still scheduled under one id. An
    // unknown id causes no write.
    if (std::erase_if(scheduled_, match) + std::erase_if(displayed_, match) > 0) Save();
}

void LocalNotificationService::CancelAllNotifications() {
    scheduled_.clear();
    displayed_.clear();
    Save();
}

// The schedule is left alone, so a repeating notification that has been shown will appear again at
// its next time.
void LocalNotificationService::CancelAllDisplayedNotifications() {
    displayed_.clear();
    Save();
}

std::vector<ScheduledNotification> LocalNotificationService::Scheduled() const {
    auto out = scheduled_;
    // Sorts a copy, leaving `scheduled_` in its own order. The stable sort keeps entries with
    // equal fire times in that order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTime < b.notification.fireTime;
    });
    return out;
}

// Works in two passes: the first takes due entries out of the schedule or moves them to their next
// time, the second shows them. A tick with nothing due writes no file, and one with several due
// writes it once.
void LocalNotificationService::PostDue() {
    if (scheduled_.empty()) return;
    const DateTime now = Clock::Now();
    std::vector<ScheduledNotification> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        Notification& n = it->notification;
        if (n.fireTime > now) {
            ++it;
            continue;
        }
        // Copied before `fireTime` is changed, so the shown and raised notification carries the
        // time it was due.
        due.push_back(*it);
        const std::int64_t interval = n.repeatInterval ? n.repeatInterval->Ticks() : 0;
        bool keep = false;
        if (interval > 0) {
            try {
                std::int64_t behind = (now - n.fireTime).Ticks();
                // Skips every missed occurrence and lands strictly after now, so a long pause
                // gives one toast instead of many. Due at 10:00, hourly, at 12:30: 150 / 60 is 2,
                // plus 1 is 3, so the next is 13:00. Exactly on time, `behind` is 0 and one
                // interval is added.
                n.fireTime = n.fireTime.AddTicks((behind / interval + 1) * interval);
                keep = true;
            } catch (const std::out_of_range&) {
                // The next time would leave the calendar: the repeat ends here.
            }
        }
        // `erase` returns the entry after the removed one, so the loop neither skips an entry nor
        // uses an invalid iterator.
        it = keep ? it + 1 : scheduled_.erase(it);
    }
    if (due.empty()) return;
    for (const auto& d : due) {
        const Notification& n = d.notification;
        Toast::Show(n.title.empty() ? n.text : n.title + ": " + n.text, ToastLength::Long);
        // Each firing of a repeat adds another entry with the same id; `CancelNotification`
        // removes them all.
        displayed_.push_back(d);
        // Handlers run later from the queue, outside this loop, so they may send or cancel without
        // disturbing it. If the service is gone by then, `alive` has expired and the event is
        // dropped.
        MainThreadQueue::Post([alive = std::weak_ptr<int>(alive_), this, d] {
            if (alive.lock()) notificationReceived.Raise(d);
        });
    }
    Save();
}

}  // namespace engine::notify
