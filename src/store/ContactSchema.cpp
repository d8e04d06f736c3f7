#include "ContactSchema.h"

#include "ColumnLayout.h"
#include "Database.h"
#include "Query.h"
#include "TableCursor.h"

#include <QFileInfo>

namespace adrelo {
QString ContactSchema::contactsScript() {
    return QStringLiteral(
        "drop table _contacts;\n"
        "create table _contacts (\n"
        "  id Autoinc,\n"
        "  Firstname varchar(100),\n"
        "  Lastname varchar(50),\n"
        "  PersonalPhoneCode varchar(40),\n"
        "  PersonalHomePhone varchar(30),\n"
        "  PersonalMobilePhone varchar(30),\n"
        "  PersonalEmail1 varchar(100),\n"
        "  PersonalEmail2 varchar(100),\n"
        "  PersonalWebpage varchar(50),\n"
        "  PersonalAddress1 varchar(60),\n"
        "  PersonalAddress2 varchar(60),\n"
        "  PersonalCity varchar(50),\n"
        "  PersonalState varchar(50),\n"
        "  PersonalZip varchar(10),\n"
        "  PersonalCountry varchar(25),\n"
        "  Notes Memo,\n"
        "  Birthday datetime,\n"
        "  Categorie integer,\n"
        "  CategorieName varchar(100),\n"
        "  BusinessPhoneCode varchar(40),\n"
        "  BusinessPhone1 varchar(30),\n"
        "  BusinessPhone2 varchar(30),\n"
        "  BusinessExt varchar(10),\n"
        "  BusinessMobile varchar(30),\n"
        "  BusinessFax varchar(30),\n"
        "  BusinessEmail varchar(100),\n"
        "  BusinessWebPage varchar(100),\n"
        "  BusinessTitle varchar(50),\n"
        "  BusinessDepartment varchar(50),\n"
        "  BusinessCompany varchar(50),\n"
        "  BusinessAddress1 varchar(100),\n"
        "  BusinessAddress2 varchar(100),\n"
        "  BusinessCity varchar(50),\n"
        "  BusinessState varchar(50),\n"
        "  BusinessZip varchar(10),\n"
        "  BusinessCountry varchar(100)\n"
        ");\n"
        "create index ParNom on _contacts (Lastname asc nocase, Firstname asc nocase);\n"
        "drop table _categories;\n"
        "create table _categories (id Autoinc, Name varchar(100), Business integer);\n");
}

void ContactSchema::startupSetup(Database& db, Query& query, TableCursor& table,
                                 const QString& dataFolder) {
    const QString file = dataFolder + databaseFileName();
    if (!QFileInfo::exists(file)) {
        db.close();
        db.setDatabaseFileName(file);
        db.createDatabase();
        query.close();
        query.clear();
        query.setText(contactsScript());
        query.execute();
        query.clear();
        table.setTableName(QStringLiteral("_contacts"));
        table.open();
    }
    db.setDatabaseFileName(file);
    table.close();
    if (!db.tableExists(QStringLiteral("_xConfig"))) ColumnLayout::create(query);
}

} // namespace adrelo
