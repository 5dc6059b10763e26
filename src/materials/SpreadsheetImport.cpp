/*
 * Writes a list of materials to the database through one prepared insert, run once per material
 * inside a single transaction. Each failure leaves before the commit at the end, which is the only
 * place where the new rows become final.
 */
#include "materials/SpreadsheetImport.h"

#include "db/Database.h"
#include "materials/MaterialDatabase.h"
#include "values/Values.h"
#include "values/MessageText.h"

#include <QSqlError>
#include <QSqlQuery>

SpreadsheetReadResult UnreadableWorkbook(const QString& path, const QString& why)
{
    SpreadsheetReadResult result;
    result.error =
        QStringLiteral("The workbook %1 could not be read.  %2").arg(QuotedName(path), why);
    return result;
}

bool ImportMaterials(const QString& databasePath, const std::vector<SpreadsheetMaterial>& materials,
                     bool replace, QString* error, const std::function<void(int rows)>& progress)
{
    // Callers may pass no error pointer, so the text is stored only when there is somewhere to put
    // it.
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QString why;
    std::unique_ptr<Database> db =
        OpenMaterialDatabase(databasePath, Database::Mode::ReadWrite, &why);
    if (!db)
        return fail(why);
    if (!db->hasTable(QStringLiteral("Materials")))
        return fail(QStringLiteral("The database %1 has no Materials table.")
                        .arg(QuotedName(databasePath)));

    // Declared after db, so it is destroyed before the connection it works on.
    Transaction transaction(*db);
    if (!transaction.isActive())
        return fail(db->connection().lastError().text());
    if (replace && !db->exec(QStringLiteral("DELETE FROM Materials"), {}, &why))
        return fail(why);
    QSqlQuery insert(db->connection());
    if (!insert.prepare(QStringLiteral("INSERT INTO Materials ([Part Number], Description, "
                                       "UnitCst, ListCst) VALUES (?, ?, ?, ?)")))
        return fail(insert.lastError().text());
    int written = 0;
    for (const SpreadsheetMaterial& material : materials) {
        insert.bindValue(0, material.partNumber);
        insert.bindValue(1, material.description);
        insert.bindValue(2, RoundMoney(material.unitCost));
        insert.bindValue(3, RoundMoney(material.listCost));
        if (!insert.exec())
            return fail(insert.lastError().text());
        // Rows are counted only when progress is given. With a step of 500, 1200 materials give
        // calls at 500 and 1000, and none for the last 200.
        if (progress && ++written % MaterialProgressStep == 0)
            progress(written);
    }
    // Ends the insert's use of the connection before the transaction is committed.
    insert.finish();
    return transaction.commit(error);
}
