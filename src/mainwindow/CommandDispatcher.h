#pragma once

#include <QHash>
#include <QString>

#include <functional>

// ActiveBar_Click: every menu entry, toolbar button and pop-up band entry
// reaches this one dispatcher by its tool key. Keys are compared exactly
// (letter case counts); a key without a command shows "This option is not
// yet available in this program.".
class CommandDispatcher
{
public:
    using Handler = std::function<void()>;

    void setHandler(const QString& key, Handler handler);
    // The tools "RecentFile1" .. "RecentFile20" call this with 1 .. 20.
    void setRecentFileHandler(std::function<void(int)> handler);

    // Runs the command of the key; false (after the message) for a key that
    // has none.
    bool dispatch(const QString& key) const;

    bool hasHandler(const QString& key) const { return m_handlers.contains(key); }

private:
    QHash<QString, Handler> m_handlers;
    std::function<void(int)> m_recentFile;
};

// The message for a command whose window this program does not have yet.
void ShowNotYetAvailable();
