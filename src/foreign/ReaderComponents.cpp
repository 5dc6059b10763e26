/*
 * Keeps one program-wide factory slot, which lookups consult on each call and installing swaps.
 */
#include "foreign/ReaderComponents.h"

namespace {

std::unique_ptr<ReaderComponentFactory>& installed()
{
    static std::unique_ptr<ReaderComponentFactory> factory;
    return factory;
}

} // namespace

ReaderComponentFactory& ReaderComponents()
{
    static ReaderComponentFactory noComponent;
    return installed() ? *installed() : noComponent;
}

std::unique_ptr<ReaderComponentFactory>
SetReaderComponents(std::unique_ptr<ReaderComponentFactory> factory)
{
    // Ownership passes to the caller; dropping the result destroys the old factory and any
    // reference to it dangles.
    std::unique_ptr<ReaderComponentFactory> previous = std::move(installed());
    installed() = std::move(factory);
    return previous;
}
