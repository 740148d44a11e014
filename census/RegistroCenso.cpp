#include "census/RegistroCenso.h"

#include "util/Codigos.h"
#include "util/Texto.h"

namespace census {

namespace {

QByteArrayView campo(QByteArrayView linea, int desde, int longitud)
{
    const qsizetype inicio = qMin<qsizetype>(desde - 1, linea.size());
    return linea.sliced(inicio, qMin<qsizetype>(longitud, linea.size() - inicio));
}

bool todoDigitos(QByteArrayView t)
{
    if (t.isEmpty())
        return false;
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

int entero(QByteArrayView t)
{
    int v = 0;
    for (char c : t)
        v = v * 10 + (c - '0');
    return v;
}

// The date of birth: day, month and year read in that order, as a person would write them.
// A day below 1 means "not known"; a date that does not exist (31/02) is kept as day zero of
// the date type, 30/12/1899, so that the record still loads and the odd value can be found.
void leeFecha(QByteArrayView linea, RegistroCenso& r)
{
    const QByteArrayView dia = campo(linea, kDesdeDia, 2);
    if (ValorEntero(QString::fromLatin1(dia)) < 1) {
        r.fecha = RegistroCenso::Fecha::Nula;
        r.fenaci = QDate();
        return;
    }
    r.fecha = RegistroCenso::Fecha::Valida;
    const QByteArrayView d = RecortaBlancos(dia);
    const QByteArrayView m = RecortaBlancos(campo(linea, kDesdeMes, 2));
    const QByteArrayView a = RecortaBlancos(campo(linea, kDesdeAno, 4));
    QDate fecha;
    if (todoDigitos(d) && todoDigitos(m) && todoDigitos(a))
        fecha = QDate(entero(a), entero(m), entero(d));
    r.fenaci = fecha.isValid() && fecha.year() >= 1 ? fecha : QDate(1899, 12, 30);
}

// The birth-municipality code gets its control digit, which is how MUNICIPI keys it. A code
// with a blank is kept as it came (it cannot be looked up anyway), and 00000 means "unknown".
void leeMunaci(QByteArrayView linea, RegistroCenso& r)
{
    const QByteArrayView f = campo(linea, kDesdeMunaci, 5);
    const QString texto = QString::fromLatin1(f);
    if (Rellena(texto, 5, QLatin1Char(' '), true).contains(QLatin1Char(' '))) {
        r.munaci = f.toByteArray();
        return;
    }
    const int digito = DigitoControlMunicipio(texto); // throws on a letter
    if (ValorEntero(texto) != 0) {
        r.munaci = f.toByteArray();
        r.munaci.append(char('0' + digito));
    } else {
        r.munaci = QByteArray(6, ' ');
    }
}

} // namespace

bool LongitudValida(qsizetype l)
{
    return (l >= 841 && l <= 843) || (l >= 867 && l <= 869);
}

QByteArrayView RecortaBlancos(QByteArrayView t)
{
    qsizetype i = 0;
    qsizetype j = t.size();
    while (i < j && t[i] == ' ')
        ++i;
    while (j > i && t[j - 1] == ' ')
        --j;
    return t.sliced(i, j - i);
}

QByteArrayView DescripcionGradoEscolaridad(int codigo)
{
    // Windows-1252 bytes, as stored: "º" is 0xBA.
    static const QByteArray textos[] = {
        QByteArrayLiteral("NO SABE LEER NI ESCRIBIR"),
        QByteArrayLiteral("TITULACION INFERIOR A GRADUADO ESCOLAR"),
        QByteArrayLiteral("GRADUADO ESCOLAR O EQUIVALENTE"),
        QStringLiteral("BACHILLER, FORMACION PROFESIONAL DE 2º GRADO O TITULOS EQUIVALENTES O "
                       "SUPERIORES")
            .toLatin1(),
    };
    if (codigo < 1 || codigo > 4)
        return {};
    return textos[codigo - 1];
}

void LeeRegistroCenso(QByteArrayView linea, RegistroCenso& r)
{
    for (int i = 0; i < kNumCamposTexto; ++i) {
        const CampoCenso& c = kCamposCenso[size_t(i)];
        const QByteArrayView v = campo(linea, c.desde, c.longitud);
        r.textos[size_t(i)] = c.recorta ? RecortaBlancos(v) : v;
    }
    leeMunaci(linea, r);
    leeFecha(linea, r);
    r.descGrado =
        DescripcionGradoEscolaridad(ValorEntero(QString::fromLatin1(campo(linea, 837, 1))));
    const QByteArrayView nacionalidad = campo(linea, kDesdeNacionalidad, kLongitudNacionalidad);
    r.cere = linea.size() == kLongitudCere && !RecortaBlancos(nacionalidad).isEmpty();
    if (r.cere) {
        r.nacionalidad = nacionalidad;
        r.intencionVoto = campo(linea, kDesdeIntencionVoto, 1);
    } else {
        r.nacionalidad = {};
        r.intencionVoto = {};
    }
}

} // namespace census
