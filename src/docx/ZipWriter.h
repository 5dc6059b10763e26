#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Docx {

// One file of a ZIP archive: its name (a path with "/" between folders), its
// bytes, and whether they are deflated or stored as they are.
struct ZipEntry
{
    QString name;
    QByteArray data;
    bool compress = true;
};

// The most a ZIP archive without ZIP64 records holds: every size and offset
// below 0xFFFFFFFF and fewer than 0xFFFF entries (those values themselves
// tell readers to look for ZIP64 records). Smaller limits serve the tests.
struct ZipLimits
{
    std::uint64_t maxBytes = 0xFFFFFFFEu;
    std::uint32_t maxEntries = 0xFFFEu;
};

// The entries, in the order given, as the bytes of a ZIP archive built in
// memory. No value, and the reason in error, when a name is empty, too long
// or given twice, or when an entry or the archive passes the limits.
std::optional<QByteArray> ZipArchive(const std::vector<ZipEntry>& entries, QString* error = nullptr,
                                     const ZipLimits& limits = {});

} // namespace Docx
