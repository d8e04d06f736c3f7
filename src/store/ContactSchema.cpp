#include "ContactSchema.h"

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

QString ContactSchema::columnConfigScript() {
    return QStringLiteral("CREATE TABLE _xConfig (id AutoInc, Paramname string(100), Showname "
                          "string(100), CategoryAvailable boolean);\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('Firstname','Firstname','false');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('Lastname','Lastname','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalHomePhone','Phone No','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalMobilePhone','Cell','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalEmail1','Email','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalEmail2','Add. EMail','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalWebPage','Web Page','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalAddress1','Adress ','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalCity','City','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalState','State/Province','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalZip','Zip/Postal Code','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('PersonalCountry','Country','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('Birthday','Birthday','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessTitle','Title','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessCompany','Company','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessDepartment','Department','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessPhone1','Bus. Phone 1','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessExt','Ext','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessPhone2','Bus. Phone 2','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessMobile','Bus. Cell','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessFax','Fax','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessEmail','Bus. Email','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessWebPage','Company Web Page','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessAddress1','Company Adress','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessCity','Company City','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessState','Company State/Province','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessZip','Company Zip/Postal Code','true');\n"
                          "insert into _xConfig (Paramname,Showname,CategoryAvailable) values "
                          "('BusinessCountry','Company Country','true');\n");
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
    if (!db.tableExists(QStringLiteral("_xConfig"))) createColumnConfig(query);
}

void ContactSchema::createColumnConfig(Query& query) {
    query.close();
    query.clear();
    query.setText(columnConfigScript());
    query.execute();
    query.clear();
}

} // namespace adrelo
