#pragma once
// Named databases ("aliases") on SQLite files.
//
// An alias stands for one connection. It has a read-only main file (the
// catalogue, replaced as a whole by an update) and optionally a writable user
// file that is created on first use. Both are reached through one connection:
// the user file is the main schema and the catalogue is attached read-only, so
// statements name tables without caring in which file they live.

#include <QSqlDatabase>
#include <QString>
#include <functional>

class KvDatabase {
public:
    using SchemaCreator = std::function<void(QSqlDatabase&)>;

    // Defines or redefines an alias. A connection already open under that
    // name is closed first. `userFile` may be empty (catalogue only);
    // `createUserSchema` runs on a user file that has no tables yet.
    static void DefineAlias(const QString& alias, const QString& catalogueFile,
                            const QString& userFile = {},
                            SchemaCreator createUserSchema = {});
    static void RemoveAlias(const QString& alias);
    static bool HasAlias(const QString& alias);
    static QString CatalogueFile(const QString& alias);

    // The password that connections of the alias are opened with (an open
    // connection is closed, so the next use opens it with the password). The
    // SQLite driver opens files without one; it is kept for the connection.
    static void SetPassword(const QString& alias, const QString& password);

    // The open connection of an alias; opens it on first use. Throws
    // EKolvanti when the alias is unknown or a file cannot be opened.
    static QSqlDatabase Connection(const QString& alias);

    // Why the alias's user file is not used (the file is damaged, cannot be
    // created or is not writable), as the error's text; empty while it is
    // used. Such an alias keeps its user tables in memory for the run.
    static QString UserFileProblem(const QString& alias);

    // True when a table of that name exists (names compare without case).
    static bool TableExists(const QString& alias, const QString& table);

    // Quotes a name as an SQL identifier.
    static QString QuoteName(const QString& name);
};
