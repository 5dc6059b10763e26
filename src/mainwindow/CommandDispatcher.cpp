/*
 * Looks a tool key up among the registered handlers first, then among the recent file keys, and
 * shows a message when neither takes it.
 */
#include "mainwindow/CommandDispatcher.h"

#include "platform/MessageService.h"
#include "mainwindow/CommandTable.h"

void ShowNotYetAvailable()
{
    MsgBox(QStringLiteral("This option is not yet available in this program."));
}

void CommandDispatcher::setHandler(const QString& key, Handler handler)
{
    m_handlers.insert(key, std::move(handler));
}

void CommandDispatcher::setRecentFileHandler(std::function<void(int)> handler)
{
    m_recentFile = std::move(handler);
}

bool CommandDispatcher::dispatch(const QString& key) const
{
    const auto it = m_handlers.constFind(key);
    if (it != m_handlers.constEnd()) {
        // A key registered with an empty handler counts as handled: nothing runs and no message
        // appears.
        if (*it)
            (*it)();
        return true;
    }
    if (const int n = CommandTable::recentFileNumber(key); n > 0 && m_recentFile) {
        m_recentFile(n);
        return true;
    }
    ShowNotYetAvailable();
    return false;
}
