// One libFuzzer target per reader: TALLIX_FUZZ_READER names the reader this
// executable drives (see FuzzReaders.h).
#include "FuzzReaders.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int count = *argc;
    static QGuiApplication app(count, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RunFuzzReader(QStringLiteral(TALLIX_FUZZ_READER),
                  QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
