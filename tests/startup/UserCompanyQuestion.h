#pragma once

#include "settings/UserCompanyDetails.h"
#include "startup/frmUserCompany.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

// The company a new contractor gives at the first start.
inline UserCompanyFormat HaleAndSons()
{
    return {QStringLiteral("Hale & Sons Heating and Cooling"),
            QStringLiteral("1200 Industrial Parkway"), QStringLiteral("Suite 4"),
            QStringLiteral("Milford, OH 45150"), QStringLiteral("(513) 555-0142")};
}

// Types the details into the first start's question, box by box.
inline void TypeUserCompany(frmUserCompany* question, const UserCompanyFormat& details)
{
    const std::pair<const char*, QString> typed[] = {{"txtName", details.Name},
                                                     {"txtAddress1", details.Address1},
                                                     {"txtAddress2", details.Address2},
                                                     {"txtCityStateZip", details.CityStateZip},
                                                     {"txtPhone", details.Phone}};
    for (const auto& [name, text] : typed)
        QTest::keyClicks(question->findChild<QLineEdit*>(QLatin1String(name)), text);
}

// Once events run (inside the modal question), calls answer with the first
// start's question when it is up; nothing when it is not. The call is
// dropped when the context goes first.
inline void WhenUserCompanyAsked(QObject* context, std::function<void(frmUserCompany*)> answer)
{
    QTimer::singleShot(0, context, [answer = std::move(answer)] {
        if (auto* question = qobject_cast<frmUserCompany*>(QApplication::activeModalWidget()))
            answer(question);
    });
}
