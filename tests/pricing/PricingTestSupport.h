#pragma once

#include "QStringPrinter.h"
#include "project/Project.h"
#include "TestEnvironment.h"

#include <QString>

#include <ostream>

// A fresh project for each pricing test: blank records, the tax rate 8.25,
// labour not taxed, system 1 shown.
class PricingTest : public TallixTest
{
protected:
    PricingTest()
    {
        gvProject = ProjectDocument{};
        SystemQuotes.TaxPercentage = 8.25F;
        GPDProjectFormat.TaxLabor = false;
        CurrentSystem = 0;
    }
};
