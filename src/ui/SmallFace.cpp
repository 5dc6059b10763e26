/*
 * Builds the windows' font rule around one family name, with sans-serif as fallback.
 */
#include "ui/SmallFace.h"

QString SmallFaceFamily()
{
    return QStringLiteral("DejaVu Sans Condensed");
}

QString SmallFaceStyleRule()
{
    return QStringLiteral("QWidget { font-family: \"%1\", sans-serif; font-size: 8pt; }")
        .arg(SmallFaceFamily());
}
