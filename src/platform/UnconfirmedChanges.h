#pragma once

// Tells the user of the changes the disk could not confirm
// (NoteUnconfirmedChange, values/FileSystem.h): once the work at hand is
// done, one message box names each file and the cause. Put in place once,
// after the application object is made.
void TellUnconfirmedChanges();
