#pragma once

#include <QDialog>

// The about box: what the program is, its version, and what it runs on.
class TVAcercaDe : public QDialog
{
    Q_OBJECT
public:
    explicit TVAcercaDe(QWidget* parent = nullptr);

    // "Quorvel 64 bits - BD FIREBIRD (embebida)": the executable and the kind of database.
    static QString infoEjecutable(const QString& driverName);
    // "Quorvel - Versión 1.0": the version CMake gives, as the package and quorvel-cli --version.
    static QString version();
};
