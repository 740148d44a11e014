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
    // "Quorvel - Versión JUNIO 2024".
    static QString version();
};
