#pragma once

#include "store/Conexion.h"

#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A fresh program folder with its own MESAS.FDB, made by the same code that ships the real
// database. The first one of a test program is created for real; later ones copy it, which is
// much faster. DBMESAS is left open on it.
class BaseDatosPrueba
{
public:
    BaseDatosPrueba();
    ~BaseDatosPrueba();

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString carpeta() const { return m_dir.path(); }
    store::ConfigConexion config() const;

    // Runs a statement on DBMESAS and fails the current test on error.
    static bool ejecuta(const QString& sql);
    static QVariant valor(const QString& sql);

    // The code of the database; tests log in with it.
    static QString clave() { return QStringLiteral("SORTEO"); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
};

// Inserts one row into `tabla` of DBMESAS with the columns named and their values bound (a
// null QVariant of a type stores NULL). On error logs the driver's message and returns false,
// so that a test can also expect a refusal.
bool insertaFila(const QString& tabla, const QList<QPair<QString, QVariant>>& valores);
