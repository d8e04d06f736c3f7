#include "ContactSchema.h"

#include "AddressBookFile.h"
#include "Database.h"
#include "DbError.h"
#include "Query.h"
#include "TableCursor.h"

#include <QDir>
#include <QFile>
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
    const AddressBookFile::Verdict found = AddressBookFile::classify(file);
    if (found.kind == AddressBookFile::Kind::Foreign)
        throw DbError(QStringLiteral("The file \"%1\" is not an Adrelo address book (%2).\n"
                                     "It was left as it is.")
                          .arg(QDir::toNativeSeparators(file), found.reason));
    if (found.kind == AddressBookFile::Kind::Missing) {
        db.close();
        createInPlace(db, query, file);
        table.setTableName(QStringLiteral("_contacts"));
    }
    db.setDatabaseFileName(file);
    table.close();
    if (!db.tableExists(QStringLiteral("_xConfig"))) createColumnConfig(query);
}

// The new book is built complete under a temporary name in the same folder
// and renamed over the place in one step, so a start that is killed or runs
// out of disk leaves either no book or a whole one.
void ContactSchema::createInPlace(Database& db, Query& query, const QString& file) {
    const QString building = file + QStringLiteral(".creating");
    for (const QString& leftover : QStringList{building} + AddressBookFile::sideFiles(building))
        QFile::remove(leftover);
    try {
        db.setDatabaseFileName(building);
        db.createDatabase();
        for (const QString& script : {contactsScript(), columnConfigScript()}) {
            query.close();
            query.clear();
            query.setText(script);
            query.execute();
            query.clear();
        }
        db.close();
        // Journals of a file that held no table have nothing to give back.
        for (const QString& stale : AddressBookFile::sideFiles(file))
            QFile::remove(stale);
        if (const auto why = AddressBookFile::moveIntoPlace(building, file))
            throw DbError(QStringLiteral("Cannot create database \"%1\": %2")
                              .arg(QDir::toNativeSeparators(file), *why));
    } catch (...) {
        db.close();
        QFile::remove(building);
        throw;
    }
}

void ContactSchema::createColumnConfig(Query& query) {
    query.close();
    query.clear();
    query.setText(columnConfigScript());
    query.execute();
    query.clear();
}

} // namespace adrelo
