#pragma once

#include <QString>

class ReplacementBatch;

// The maker-wide settings section shared with the maker's other programs:
// section "Corvane Software" of WIN.INI in WindowsDirectory().

// The section's name as read.
QString CorvaneSoftwareSection();

// The full path of WIN.INI.
QString WinIniFileName();

// The maker's common folder as recorded, without a trailing "/", or an
// empty text when it is not recorded or no longer there. Nothing is shown
// (GetCommonDirectory asks the user for a folder not recorded).
QString RecordedCommonDirectory();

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
