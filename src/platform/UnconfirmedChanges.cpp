/*
 * Gathers disk changes noted on different threads into one message box on the application object's
 * thread. Each note runs the listener, which queues showNotedChanges unless shownLater says a call
 * is already waiting. That call then takes the noted changes together.
 */
#include "platform/UnconfirmedChanges.h"

#include "platform/MessageService.h"
#include "values/FileSystem.h"
#include "values/MessageText.h"

#include <QApplication>
#include <QStringList>

#include <atomic>

namespace {

std::atomic<bool> shownLater{false};

void showNotedChanges()
{
    // Cleared before the list is taken: a change noted just after the taking then queues its own
    // call instead of waiting untold.
    shownLater = false;
    const std::vector<UnconfirmedChange> changes = TakeUnconfirmedChanges();
    // A change noted between the clearing and the taking is told by this call, so the extra call
    // it queued can find nothing.
    if (changes.empty())
        return;
    QString text;
    if (changes.size() == 1) {
        text =
            QStringLiteral("The change to %1 was kept, but it could not be confirmed on the "
                           "disk: %2. A power cut now could still undo it.")
                .arg(QuotedName(changes.front().path), FileErrorText(changes.front().errorNumber));
    } else {
        QStringList lines;
        for (const UnconfirmedChange& change : changes)
            lines << QStringLiteral("%1: %2.").arg(QuotedName(change.path),
                                                   FileErrorText(change.errorNumber));
        text = QStringLiteral("The changes to these files were kept, but they could not be "
                              "confirmed on the disk. A power cut now could still undo them.\n\n") +
               lines.join(QLatin1Char('\n'));
    }
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QString(), 0, QApplication::activeWindow());
}

} // namespace

void TellUnconfirmedChanges()
{
    SetUnconfirmedChangeListener([] {
        // Noted in the middle of some work, perhaps on another thread: the
        // box waits until the event loop runs again.
        QCoreApplication* application = QCoreApplication::instance();
        // With no application object the exchange is not reached, so the flag stays false and a
        // later note can still queue the box.
        if (!application || shownLater.exchange(true))
            return;
        QMetaObject::invokeMethod(application, &showNotedChanges, Qt::QueuedConnection);
    });
}
