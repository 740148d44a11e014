#pragma once

#include "documents/InformeMesas.h"

#include <QDate>
#include <QString>
#include <QVector>

// Drawn members for the documents' tests: the rows a report prints, written into RESULT or
// handed to a report straight from memory.

// The rows of one complete station: a titular president with `suplentes` substitutes, then
// two titular vocales, then `suplentes` substitutes of each vocal, in the report's order.
// Surnames tell the row apart: "<mesa>-<post>".
QVector<FilaInforme> FilasEstacion(const QString& distrito, const QString& seccion,
                                   const QString& mesa, int suplentes = 2);

// Writes rows as members of draw `sorteo`; false (with a warning) on a store error.
bool InsertaMiembros(int sorteo, const QVector<FilaInforme>& filas,
                     const QDate& fechaSustitucion = {});

// General data with every text the reports print.
DatosGenerales GeneralesPrueba();

// A report source reading rows from memory, `repeticiones` times over (to make long reports).
class FuenteMemoria : public FuenteFilasInforme
{
public:
    explicit FuenteMemoria(QVector<FilaInforme> filas) : m_filas(std::move(filas)) {}
    bool siguiente(FilaInforme* f) override
    {
        if (m_i >= m_filas.size())
            return false;
        *f = m_filas.at(m_i++);
        return true;
    }

private:
    QVector<FilaInforme> m_filas;
    int m_i = 0;
};

// Many stations: `estaciones` stations of FilasEstacion, numbered through districts and
// sections.
QVector<FilaInforme> FilasCiudad(int estaciones);
