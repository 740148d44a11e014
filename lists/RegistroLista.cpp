#include "lists/RegistroLista.h"

#include "util/Windows1252.h"

#include "util/Codigos.h"
#include "util/Domicilio.h"
#include "util/Texto.h"

namespace lists {

namespace {

QByteArrayView campo(QByteArrayView linea, int desde, int longitud)
{
    const qsizetype inicio = qMin<qsizetype>(desde - 1, linea.size());
    return linea.sliced(inicio, qMin<qsizetype>(longitud, linea.size() - inicio));
}

QByteArrayView recorta(QByteArrayView t)
{
    qsizetype i = 0;
    qsizetype j = t.size();
    while (i < j && t[i] == ' ')
        ++i;
    while (j > i && t[j - 1] == ' ')
        --j;
    return t.sliced(i, j - i);
}

QByteArray recortado(QByteArrayView linea, int desde, int longitud)
{
    return recorta(campo(linea, desde, longitud)).toByteArray();
}

int entero(QByteArrayView t)
{
    return ValorEntero(QString::fromLatin1(t));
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

// Surname first, then its particle ("SILVA DA"): the list sorts and is searched by the surname
// itself. With no particle there is no trailing blank, so an exact search finds the surname.
QByteArray apellido(QByteArrayView linea, int desdeParticula, int desdeApellido)
{
    QByteArray a = recortado(linea, desdeApellido, 25);
    const QByteArrayView particula = recorta(campo(linea, desdeParticula, 6));
    if (!particula.isEmpty()) {
        a += ' ';
        a += particula;
    }
    return a;
}

void leeDocumento(QByteArrayView linea, RegistroLista& r)
{
    r.documentoNulo = false;
    r.tipoIdentificador.clear();
    r.identificador.clear();
    const QByteArrayView letra = recorta(campo(linea, 512, 1));
    const QByteArrayView numero = recorta(campo(linea, 513, 8));
    const QByteArrayView control = recorta(campo(linea, 521, 1));
    switch (entero(campo(linea, 511, 1))) {
    case 0:
        break;
    case 1:
        r.tipoIdentificador = "D";
        r.identificador = numero.toByteArray() + control.toByteArray();
        break;
    case 2:
        r.tipoIdentificador = "P";
        r.identificador = recortado(linea, 522, 20);
        break;
    case 3:
        r.tipoIdentificador = "T";
        r.identificador = letra.toByteArray() + numero.toByteArray() + control.toByteArray();
        break;
    default:
        // A type the file format does not define: nothing is known of the document.
        r.documentoNulo = true;
        break;
    }
}

// Day, month and year as a person writes them; a day below 1 means "not known", and a date
// that does not exist (31/02) is kept as day zero of the date type so the record still loads.
void leeFecha(QByteArrayView linea, RegistroLista& r)
{
    const QByteArrayView dia = campo(linea, 509, 2);
    if (entero(dia) < 1) {
        r.fenaciNula = true;
        r.fenaci = QDate();
        return;
    }
    r.fenaciNula = false;
    const QByteArrayView d = recorta(dia);
    const QByteArrayView m = recorta(campo(linea, 507, 2));
    const QByteArrayView a = recorta(campo(linea, 503, 4));
    QDate fecha;
    if (todoDigitos(d) && todoDigitos(m) && todoDigitos(a))
        fecha = QDate(entero(a), entero(m), entero(d));
    r.fenaci = fecha.isValid() && fecha.year() >= 1 ? fecha : QDate(1899, 12, 30);
}

} // namespace

bool LongitudValidaLista(qsizetype longitud)
{
    return longitud == kLongitudLista || longitud == kLongitudLista + 1;
}

QByteArray CodigoConDigito(QByteArrayView codigo)
{
    if (codigo.contains(' '))
        return codigo.toByteArray();
    const QString texto = QString::fromLatin1(codigo);
    // The digit first: a letter in the code stops the load even when the code reads as zero.
    const int digito = DigitoControlMunicipio(texto);
    if (ValorEntero(texto) == 0)
        return QByteArray(6, ' ');
    return codigo.toByteArray() + char('0' + digito);
}

QByteArray CodigoNumeracion(QByteArrayView tipo, int kilometro, int hectometro)
{
    if (tipo == "1" || tipo == "2")
        return "N";
    // Kilometre and hectometre are looked at one by one: their sum can overflow, and a corrupt
    // negative kilometre would cancel a real hectometre ("-05" and "5" are a point, not "no
    // number"). For the counts a file holds (0 or more) this is the rule "sum 0 or above 0".
    if (tipo == "0") {
        if (kilometro == 0 && hectometro == 0)
            return "S";
        if (kilometro > 0 || hectometro > 0)
            return "K";
    }
    return " ";
}

void LeeRegistroLista(QByteArrayView l, RegistroLista& r)
{
    r.provincia = campo(l, 1, 2).toByteArray();
    r.muni = campo(l, 3, 3).toByteArray();
    r.distrito = campo(l, 172, 2).toByteArray();
    r.seccion = campo(l, 174, 4).toByteArray();
    r.ent = campo(l, 180, 3).toByteArray();
    r.nucl = campo(l, 183, 2).toByteArray();
    r.nent = campo(l, 210, 25).toByteArray();
    r.nnucl = campo(l, 235, 25).toByteArray();
    r.psvia = campo(l, 300, 50).toByteArray();
    r.nia = recortado(l, 379, 15);
    r.nie = recortado(l, 404, 11);
    r.nombre = recortado(l, 415, 20);
    r.apellido1 = apellido(l, 435, 441);
    r.apellido2 = apellido(l, 466, 472);
    switch (entero(campo(l, 497, 1))) {
    case 1:
        r.sexo = "V";
        break;
    case 6:
        r.sexo = "M";
        break;
    default:
        r.sexo = " ";
        break;
    }
    const QByteArrayView municipio = campo(l, 498, 5);
    r.munaci = CodigoConDigito(municipio);
    leeFecha(l, r);
    leeDocumento(l, r);
    r.gradoEscolaridad = campo(l, 542, 2).toByteArray();
    const QByteArrayView pais = campo(l, 544, 3);
    if (pais.contains(' ')) {
        r.codnac = pais.toByteArray();
    } else {
        const QByteArray conPrefijo = "66" + pais.toByteArray();
        const QByteArray codigo = CodigoConDigito(conPrefijo);
        // "66000" reads as a number other than zero: the country code alone decides.
        r.codnac = ValorEntero(QString::fromLatin1(pais)) == 0 ? QByteArray(6, ' ') : codigo;
    }
    r.subseccion = campo(l, 555, 2).toByteArray();
    r.mesa = campo(l, 557, 1).toByteArray();
    r.ordenEnListas = campo(l, 558, 4).toByteArray();

    const QByteArray numeracion = CodigoNumeracion(campo(l, 350, 1), entero(campo(l, 361, 3)),
                                                   entero(campo(l, 364, 1)));
    auto t = [&l](int desde, int longitud) { return w1252::Decodifica(campo(l, desde, longitud)); };
    r.domicilio1 = w1252::Codifica(QuitaBlancos(ComponeDomicilio(t(265, 5), QString(), t(270, 25),
                                                 w1252::Decodifica(numeracion),
                                                 entero(campo(l, 351, 4)), t(355, 1), t(365, 2),
                                                 t(367, 2), t(369, 2), t(371, 3), t(374, 4), 0,
                                                 true)));
}

} // namespace lists
