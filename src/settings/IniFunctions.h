#pragma once

#include <QString>

class QWidget;
class ReplacementBatch;

// The maker-wide settings section shared with the maker's other programs:
// section "Corvane Software" of WIN.INI in WindowsDirectory().

// The section's name as read.
QString CorvaneSoftwareSection();

// The full path of WIN.INI.
QString WinIniFileName();

// The maker's common folder, without a trailing "/". When the recorded folder
// is missing, the user is told and asked to locate the maker's help file
// "CORVANE.HLP"; its folder is then recorded and returned. Returns an empty
// text when the folder could not be found (the user cancelled or chose
// another file): the message saying that the program ends has been shown and
// the caller ends the program.
QString GetCommonDirectory(QWidget* parent = nullptr);

// The folders of the maker's energy-analysis, commercial-load and
// residential-load programs as recorded, or an empty text when not recorded
// or no longer there. Nothing is shown.
QString GetOmberlyDirectory();
QString GetBrantelDirectory();
QString GetHalvornDirectory();

// Records the common folder as "CommonDirectory" (with a batch, when the
// batch is committed). Returns false when WIN.INI could not be written.
bool SaveCommonDirectory(const QString& folder, ReplacementBatch* batch = nullptr);

// The default equipment database: WIN.INI's "DefaultManufacturer" of
// "Corvane Software", else the common folder's "Frostel.mdb"; trimmed.
QString DefaultEquipmentDatabase();

// The value of a key of any initialisation file, "" when missing; at most 254
// characters.
QString ReadIniString(const QString& section, const QString& key, const QString& fileName);

// text + "; " + item when neither is blank and text does not already end in
// "; "; otherwise text + item.
QString AppendWithSeparator(const QString& text, const QString& item);
