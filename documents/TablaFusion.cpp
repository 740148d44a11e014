#include "documents/TablaFusion.h"

#include "draw/DatosGenerales.h"
#include "census/RegistroCenso.h"
#include "store/Conexion.h"
#include "store/TablasTemporales.h"
#include "util/Codigos.h"
#include "util/Fechas.h"
#include "util/Mensajes.h"
#include "util/NumeroEnLetras.h"
#include "util/Terminacion.h"
#include "util/Azar.h"
#include "util/ErrorConversion.h"
#include "util/Reloj.h"
#include "store/CargaMasiva.h"
#include "util/Texto.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tmpcert {
namespace {
struct Definicion
{
    const char* nombre;
    int ancho;
};

// Names and widths in table order; the enum Columna follows the same order.
constexpr std::array<Definicion, NumColumnas> kColumnas = {{
    {"ID", 0},
    {"ALCALDE", 50},
    {"ANO", 50},
    {"APELLIDO1", 25},
    {"APELLIDO2", 25},
    {"CIRCUNSCRIPCION", 50},
    {"CODIGOMUNICIPIOELECTOR", 6},
    {"CODIGOPOSTALAYTO", 5},
    {"CODIGOPROVINCIAELECTOR", 2},
    {"CODMUNACI", 6},
    {"CODNACIONALIDAD", 6},
    {"CODPOSTALELECTOR", 5},
    {"CODPOSTALMESA", 5},
    {"DCCODIGOMUNICIPIOELECTOR", 1},
    {"DESCGRADOESCOLARIDAD", 100},
    {"DIA", 50},
    {"DIRMESA1", 50},
    {"DIRMESA2", 50},
    {"DIRMESA3", 50},
    {"DIRMESA4", 50},
    {"DISTRITO", 2},
    {"DNI", 20},
    {"DNI_4DIGITOS", 20},
    {"DOMICILIOAYTO", 50},
    {"DOMICILIOELECTOR1", 100},
    {"DOMICILIOELECTOR2", 60},
    {"DOMICILIOELECTOR3", 60},
    {"DON", 5},
    {"DONABR", 5},
    {"EDAD", 3},
    {"EDADL", 50},
    {"ENT", 3},
    {"ENTIDAD1", 50},
    {"ENTIDAD2", 50},
    {"ENTIDAD3", 50},
    {"FECHACOMPLETA", 100},
    {"FECHAELECTORAL", 10},
    {"FECHANACIMIENTO", 10},
    {"FECHASORTEO", 10},
    {"GENERO", 1},
    {"GRADOESCOLARIDAD", 2},
    {"HORACOMPLETA", 50},
    {"HORAS", 2},
    {"HORASORTEO", 5},
    {"INTENCIONVOTO", 1},
    {"JUNTAELECTORALDEZONA", 50},
    {"DOMICILIOJUNTAE", 50},
    {"TELEFONOJUNTAE", 9},
    {"FAXJUNTAE", 9},
    {"HORARIOJUNTAE", 170},
    {"EMAILJUNTAE", 170},
    {"LOCALELECTORAL1", 50},
    {"LOCALELECTORAL2", 50},
    {"INFOADICMESA", 30},
    {"MES", 50},
    {"MESA", 1},
    {"MINUTOS", 2},
    {"MUNICIPIOAYTO", 50},
    {"MUNICIPIOELECTOR", 50},
    {"MUNICIPIONACIMIENTO", 50},
    {"NACIONALIDAD", 35},
    {"NENT", 25},
    {"NIA", 15},
    {"NIE", 11},
    {"NNUCL", 25},
    {"NOMBRE", 20},
    {"NOMBREAYTO", 50},
    {"NOMBREYAPELLIDOS", 100},
    {"NUCL", 2},
    {"NUMANO", 4},
    {"NUMDIA", 2},
    {"NUMMES", 2},
    {"ORDENLISTAS", 4},
    {"ORPV", 5},
    {"ORTS", 5},
    {"PROVINCIAAYTO", 50},
    {"PROVINCIAELECTOR", 30},
    {"PROVINCIANACIMIENTO", 30},
    {"PSVIA", 50},
    {"PV", 15},
    {"SECCION", 4},
    {"SECRETARIO", 50},
    {"SEGUNDOS", 2},
    {"SEXO", 5},
    {"SRJUEZ", 50},
    {"SRJUEZLUGAR", 50},
    {"SUBSECCION", 2},
    {"TELEFONOAYTO", 50},
    {"TIPOELECCIONES", 50},
    {"TIPOELECCIONES_LARGO", 70},
    {"TS", 15},
    {"OTROUSO1", 60},
}};
} // namespace

QString nombre(int columna)
{
    return QString::fromLatin1(kColumnas.at(columna).nombre);
}
int ancho(int columna)
{
    return kColumnas.at(columna).ancho;
}

QStringList nombres()
{
    QStringList l;
    for (const Definicion& d : kColumnas)
        l << QString::fromLatin1(d.nombre);
    return l;
}

} // namespace tmpcert

bool OrigenFusionDesdeTexto(const QString& sQCarga, OrigenFusion* origen)
{
    const QString t = sQCarga.trimmed().toUpper();
    if (t == QLatin1String("QRESULT"))
        *origen = OrigenFusion::QResult;
    else if (t == QLatin1String("QCINTA"))
        *origen = OrigenFusion::QCinta;
    else if (t == QLatin1String("QCINTA1"))
        *origen = OrigenFusion::QCinta1;
    else
        return false;
    return true;
}

// --- MUNICIPI ---------------------------------------------------------------------------

namespace {
QString sinBlancosFinales(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ')
        --n;
    return s.left(n);
}
} // namespace

bool TablaMunicipios::carga(const QSqlDatabase& db, QString* error)
{
    m_filas.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT CODNUM, MNOMBRE, MPROVINCIA FROM MUNICIPI"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        anade(q.value(0).toString(), {q.value(1).toString(), q.value(2).toString()});
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

void TablaMunicipios::anade(const QString& codnum, const Fila& fila)
{
    m_filas.insert(sinBlancosFinales(codnum), fila);
}

const TablaMunicipios::Fila* TablaMunicipios::busca(const QString& codnum) const
{
    const auto it = m_filas.constFind(sinBlancosFinales(codnum));
    return it == m_filas.constEnd() ? nullptr : &it.value();
}

// --- One merge row ------------------------------------------------------------------------

namespace {

using namespace tmpcert;

// The columns of a source row the merge rows read, by the lower-case names the selection is
// asked for (field names are matched without regard to case).
enum Campo
{
    cDistrito,
    cSeccion,
    cMesa,
    cProvincia,
    cMunaci,
    cNia,
    cNie,
    cApellido1,
    cApellido2,
    cNombre,
    cIdentificador,
    cGradoEscolaridad,
    cDescGradoEscolaridad,
    cFenaci,
    cSexo,
    cOrdenEnListas,
    cIntencionVoto,
    // Drawn members and census.
    cPv,
    cTs,
    cOrpv,
    cOrts,
    cDomicilioElector1,
    cDomicilioElector2,
    cDomicilioElector3,
    cEntidad1,
    cEntidad2,
    cEntidad3,
    cCodPostalElector,
    cLocalElectoral1,
    cLocalElectoral2,
    cInfoAdicMesa,
    cDirMesa1,
    cDirMesa2,
    cDirMesa3,
    cDirMesa4,
    cCodPostalMesa,
    cMunicipio,
    cNacionalidad,
    // List-exposition file.
    cMuni,
    cCodNac,
    cDomicilio1,
    cPsvia,
    cSubseccion,
    cEnt,
    cNent,
    cNucl,
    cNnucl,
    NumCampos
};

constexpr std::array<const char*, NumCampos> kCampos = {
    "distrito",          "seccion",           "mesa",
    "provincia",         "munaci",            "nia",
    "nie",               "apellido1",         "apellido2",
    "nombre",            "identificador",     "gradoescolaridad",
    "descgradoescolaridad", "fenaci",         "sexo",
    "ordenenlistas",     "intencionvoto",     "pv",
    "ts",                "orpv",              "orts",
    "domicilioelector1", "domicilioelector2", "domicilioelector3",
    "entidad1",          "entidad2",          "entidad3",
    "codpostalelector",  "localelectoral1",   "localelectoral2",
    "infoadicmesa",      "dirmesa1",          "dirmesa2",
    "dirmesa3",          "dirmesa4",          "codpostalmesa",
    "municipio",         "nacionalidad",      "muni",
    "codnac",            "domicilio1",        "psvia",
    "subseccion",        "ent",               "nent",
    "nucl",              "nnucl"};

ErrorFilaFusion faltaColumna(const char* campo)
{
    return ErrorFilaFusion(
        QStringLiteral("La selección no tiene la columna %1").arg(QLatin1String(campo)));
}

// The rows are built on the characters of their source: bytes of ISO8859_1 (char) when the
// selection is read straight from the engine, UTF-16 (char16_t) when it comes through Qt. The
// rules below are written once for both.
template <typename C>
using Vista = std::basic_string_view<C>;
template <typename C>
using Cadena = std::basic_string<C>;

// Upper case as Mayusculas: every letter whose capital is in Latin-1.
struct TablaMayusculas
{
    std::array<unsigned char, 256> t{};
    TablaMayusculas()
    {
        for (int c = 0; c < 256; ++c) {
            const QChar q{char16_t(c)};
            const QChar m = q.toUpper();
            t[size_t(c)] = (m != q && m.unicode() <= 0xFF) ? uchar(m.unicode()) : uchar(c);
        }
    }
};
const TablaMayusculas kMayusculas;

inline char mayuscula(char c)
{
    return char(kMayusculas.t[uchar(c)]);
}
inline char16_t mayuscula(char16_t c)
{
    if (c < 256)
        return char16_t(kMayusculas.t[c]);
    const QChar q(c);
    const QChar m = q.toUpper();
    return (m != q && m.unicode() <= 0xFF) ? m.unicode() : c;
}

template <typename C>
void anadeMayusculas(Cadena<C>& destino, Vista<C> texto)
{
    for (C c : texto)
        destino.push_back(mayuscula(c));
}

template <typename C>
Vista<C> sinBlancos(Vista<C> t)
{
    size_t i = 0, n = t.size();
    while (i < n && t[i] == C(' '))
        ++i;
    while (n > i && t[n - 1] == C(' '))
        --n;
    return t.substr(i, n - i);
}

template <typename C>
bool blanco(Vista<C> t)
{
    for (C c : t)
        if (c != C(' '))
            return false;
    return true;
}

template <typename C>
bool igual(Vista<C> t, const char* ascii)
{
    const size_t n = std::strlen(ascii);
    if (t.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (t[i] != C(uchar(ascii[i])))
            return false;
    return true;
}

template <typename C>
void anadeAscii(Cadena<C>& destino, const char* ascii)
{
    for (; *ascii; ++ascii)
        destino.push_back(C(uchar(*ascii)));
}

template <typename C>
void anadeNumero(Cadena<C>& destino, qint64 n, int cifras = 1)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n < 0 ? -n : n);
    if (n < 0)
        destino.push_back(C('-'));
    for (int i = int(r.ptr - buf); i < cifras; ++i)
        destino.push_back(C('0'));
    for (const char* p = buf; p < r.ptr; ++p)
        destino.push_back(C(*p));
}

// A text of the program (general data, words, municipality names) in the characters of the
// rows. A character that Latin-1 cannot hold is kept as "?" with its position, so that the
// row that stores it is refused as the store would refuse it.
template <typename C>
struct Texto
{
    Cadena<C> v;
    qsizetype fuera = -1;
    QChar caracter;
};

template <typename C>
Texto<C> comoTexto(const QString& s)
{
    Texto<C> t;
    t.v.reserve(size_t(s.size()));
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        if constexpr (sizeof(C) == 1) {
            if (u > 0xFF) {
                if (t.fuera < 0) {
                    t.fuera = i;
                    t.caracter = s.at(i);
                }
                t.v.push_back('?');
                continue;
            }
            t.v.push_back(char(uchar(u)));
        } else {
            t.v.push_back(u);
        }
    }
    return t;
}

template <typename C>
QString comoQString(Vista<C> v)
{
    if constexpr (sizeof(C) == 1)
        return QString::fromLatin1(v.data(), qsizetype(v.size()));
    else
        return QString::fromUtf16(v.data(), qsizetype(v.size()));
}

QString mensajeFueraDeJuego(QChar caracter, int columna)
{
    return QStringLiteral("El carácter %1 de la columna %2 no cabe en el juego de caracteres de "
                          "la tabla.")
        .arg(caracter, tmpcert::nombre(columna));
}

// The source row: the value of a column as text (a null as the empty text, a date as
// dd/MM/yyyy), as a date or as a whole number. A column the selection lacks throws
// ErrorFilaFusion.
template <typename C>
class Fuente
{
public:
    virtual ~Fuente() = default;
    virtual bool tiene(Campo campo) const = 0;
    virtual Vista<C> texto(Campo campo) = 0;
    // False for a null or an invalid date.
    virtual bool fecha(Campo campo, int* ano, int* mes, int* dia) = 0;
    virtual int entero(Campo campo) = 0;
};

// Where a row goes: a value per column, cut to the column's width; an empty text is stored
// empty, never null, so that "set empty" and "not set" stay apart in the table. Columns not
// given stay null.
template <typename C>
class Salida
{
public:
    virtual ~Salida() = default;
    virtual void pon(int columna, Vista<C> texto) = 0;
};

// Positions of the columns of a row layout by lower-case name: a run reads some forty columns
// of every row, and finding each by name in the record every time costs more than the rest of
// the row's work.
class Columnas
{
public:
    explicit Columnas(const QSqlRecord& disposicion)
    {
        for (int i = 0; i < disposicion.count(); ++i)
            m_indices.insert(disposicion.fieldName(i).toLower(), i);
    }
    int indice(const char* campo) const { return m_indices.value(QLatin1String(campo), -1); }

private:
    QHash<QString, int> m_indices;
};

// Reads the columns of the general-data row by name, whatever their case.
class Lector
{
public:
    Lector(const Columnas& columnas, std::function<QVariant(int)> valorEn)
        : m_columnas(columnas), m_valorEn(std::move(valorEn))
    {
    }

    QVariant valor(const char* campo) const
    {
        const int i = m_columnas.indice(campo);
        if (i < 0)
            throw faltaColumna(campo);
        return m_valorEn(i);
    }
    // The value as text; a date as dd/MM/yyyy.
    QString texto(const char* campo) const { return textoDe(valor(campo)); }

    static QString textoDe(const QVariant& v)
    {
        if (v.isNull())
            return QStringLiteral("");
        if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
            return FechaATexto(v.toDate());
        return v.toString();
    }

private:
    const Columnas& m_columnas;
    std::function<QVariant(int)> m_valorEn;
};

// A source row read through Qt's driver (a QSqlRecord or the current row of a query).
class FuenteQt : public Fuente<char16_t>
{
public:
    FuenteQt(const QSqlRecord& disposicion, std::function<QVariant(int)> valorEn)
        : m_valorEn(std::move(valorEn))
    {
        const Columnas columnas(disposicion);
        for (int c = 0; c < NumCampos; ++c)
            m_indices[size_t(c)] = columnas.indice(kCampos[size_t(c)]);
    }
    bool tiene(Campo campo) const override { return m_indices[campo] >= 0; }
    Vista<char16_t> texto(Campo campo) override
    {
        QString& t = m_textos[campo];
        t = Lector::textoDe(valor(campo));
        return Vista<char16_t>(reinterpret_cast<const char16_t*>(t.utf16()), size_t(t.size()));
    }
    bool fecha(Campo campo, int* ano, int* mes, int* dia) override
    {
        const QDate f = valor(campo).toDate();
        if (!f.isValid())
            return false;
        f.getDate(ano, mes, dia);
        return true;
    }
    int entero(Campo campo) override { return valor(campo).toInt(); }

private:
    QVariant valor(Campo campo) const
    {
        const int i = m_indices[campo];
        if (i < 0)
            throw faltaColumna(kCampos[campo]);
        return m_valorEn(i);
    }
    std::function<QVariant(int)> m_valorEn;
    std::array<int, NumCampos> m_indices{};
    // The texts handed out for the current row live here until the next row.
    std::array<QString, NumCampos> m_textos;
};

// A source row fetched from the engine's own buffer: the texts are the stored bytes.
class FuenteMotor : public Fuente<char>
{
public:
    FuenteMotor(store::CargaMasiva::Sentencia& seleccion, const std::array<int, NumCampos>& indices)
        : m_q(seleccion), m_indices(indices)
    {
    }
    bool tiene(Campo campo) const override { return m_indices[campo] >= 0; }
    Vista<char> texto(Campo campo) override
    {
        const QByteArrayView v = m_q.texto(indice(campo));
        return Vista<char>(v.data(), size_t(v.size()));
    }
    bool fecha(Campo campo, int* ano, int* mes, int* dia) override
    {
        const QDate f = m_q.fecha(indice(campo));
        if (!f.isValid())
            return false;
        f.getDate(ano, mes, dia);
        return true;
    }
    int entero(Campo campo) override { return int(m_q.entero(indice(campo))); }

private:
    int indice(Campo campo) const
    {
        const int i = m_indices[campo];
        if (i < 0)
            throw faltaColumna(kCampos[campo]);
        return i;
    }
    store::CargaMasiva::Sentencia& m_q;
    const std::array<int, NumCampos>& m_indices;
};

// The row as QVariants (FilaFusion).
class SalidaVariantes : public Salida<char16_t>
{
public:
    SalidaVariantes() : m_v(NumColumnas) {}
    void pon(int columna, Vista<char16_t> texto) override
    {
        const size_t n = std::min(texto.size(), size_t(ancho(columna)));
        m_v[columna] =
            n == 0 ? QStringLiteral("") : QString::fromUtf16(texto.data(), qsizetype(n));
    }
    QVector<QVariant> valores() && { return std::move(m_v); }

private:
    QVector<QVariant> m_v;
};

// The row straight into the parameters of the insert, bytes as they are.
class SalidaInsercion : public Salida<char>
{
public:
    explicit SalidaInsercion(store::CargaMasiva::Sentencia& ins) : m_ins(ins) {}
    void pon(int columna, Vista<char> texto) override
    {
        const size_t n = std::min(texto.size(), size_t(ancho(columna)));
        m_ins.ponTexto(columna, texto.data(), int(n));
    }

private:
    store::CargaMasiva::Sentencia& m_ins;
};

// The row of a selection read through Qt into the parameters of the insert: every text goes
// to Latin-1, and a character outside it makes the row one the table cannot hold.
class SalidaInsercionQt : public Salida<char16_t>
{
public:
    SalidaInsercionQt(store::CargaMasiva::Sentencia& ins, QString& rechazo)
        : m_ins(ins), m_rechazo(rechazo)
    {
    }
    void pon(int columna, Vista<char16_t> texto) override
    {
        const size_t n = std::min(texto.size(), size_t(ancho(columna)));
        m_bytes.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if (texto[i] > 0xFF) {
                if (m_rechazo.isEmpty())
                    m_rechazo = mensajeFueraDeJuego(QChar(texto[i]), columna);
                m_bytes[i] = '?';
                continue;
            }
            m_bytes[i] = char(uchar(texto[i]));
        }
        m_ins.ponTexto(columna, m_bytes.data(), int(n));
    }

private:
    store::CargaMasiva::Sentencia& m_ins;
    QString& m_rechazo;
    std::string m_bytes;
};

// Builds the merge rows of one run: one source kind, one general-data row, one instant. What
// is the same for every row (the general data, the date and time texts) is composed once, at
// the first row; municipality names and ages in words once per distinct value.
template <typename C>
class ConstructorFilas
{
public:
    ConstructorFilas(OrigenFusion tipo, const QSqlRecord& generales,
                     const TablaMunicipios& municipios, const QDateTime& ahora)
        : m_tipo(tipo), m_generales(generales), m_municipios(municipios), m_ahora(ahora),
          m_hoy(ahora.date())
    {
        m_tmp.reserve(512);
    }

    // Builds one row (all but its ID) into `f`. When a value holds a character the table
    // cannot store, *rechazo receives why (the row is then one the table refuses). Throws
    // ErrorConversion when a list row's municipality code holds a letter, and ErrorFilaFusion
    // when the source lacks a column it must have.
    void construye(Fuente<C>& o, Salida<C>& f, QString* rechazo)
    {
        m_rechazo = rechazo;
        if (!m_constantesHechas)
            preparaConstantes();

        if (m_tipo == OrigenFusion::QCinta1)
            ramaListas(o, f);
        else
            ramaSorteoCenso(o, f);

        const Vista<C> munaci = o.texto(cMunaci);
        f.pon(CODMUNACI, munaci);
        if (const Municipio* m = municipio(munaci)) {
            pon(f, PROVINCIANACIMIENTO, m->provincia);
            pon(f, MUNICIPIONACIMIENTO, m->nombre);
        }
        f.pon(CODIGOPROVINCIAELECTOR, o.texto(cProvincia));
        f.pon(DISTRITO, o.texto(cDistrito));
        // A section's fourth character may be a blank: "sección 001, mesa B" in a letter.
        f.pon(SECCION, sinBlancos(o.texto(cSeccion)));
        f.pon(MESA, o.texto(cMesa));
        f.pon(NIA, o.texto(cNia));
        f.pon(NIE, o.texto(cNie));

        const Vista<C> nombre = o.texto(cNombre);
        const Vista<C> apellido1 = o.texto(cApellido1);
        const Vista<C> apellido2 = o.texto(cApellido2);
        ponMayusculas(f, APELLIDO1, apellido1);
        ponMayusculas(f, APELLIDO2, apellido2);
        ponMayusculas(f, NOMBRE, nombre);
        m_tmp.clear();
        anadeMayusculas(m_tmp, sinBlancos(nombre));
        m_tmp.push_back(C(' '));
        anadeMayusculas(m_tmp, sinBlancos(apellido1));
        m_tmp.push_back(C(' '));
        anadeMayusculas(m_tmp, sinBlancos(apellido2));
        f.pon(NOMBREYAPELLIDOS, m_tmp);

        const Vista<C> identificador = o.texto(cIdentificador);
        m_dni.clear();
        anadeMayusculas(m_dni, identificador);
        f.pon(DNI, m_dni);
        // A long identifier is a foreigner's document: its letters are part of the number.
        enmascara(identificador.size() > 10, m_dni);
        f.pon(DNI_4DIGITOS, m_tmp);

        const Vista<C> grado = o.texto(cGradoEscolaridad);
        ponMayusculas(f, GRADOESCOLARIDAD, grado);
        // The drawn members' table keeps only the level code: the text is the one the census
        // load stored with that code. The list file carries no text for its levels, so its
        // rows have none.
        if (o.tiene(cDescGradoEscolaridad))
            f.pon(DESCGRADOESCOLARIDAD, o.texto(cDescGradoEscolaridad));
        else if (m_tipo == OrigenFusion::QCinta1)
            f.pon(DESCGRADOESCOLARIDAD, {});
        else
            f.pon(DESCGRADOESCOLARIDAD, descripcionGrado(ValorEnteroDe(grado)));

        int ano = 0, mes = 0, dia = 0;
        if (o.fecha(cFenaci, &ano, &mes, &dia)) {
            m_tmp.clear();
            if (ano >= 1000 && ano <= 9999) {
                anadeNumero(m_tmp, dia, 2);
                m_tmp.push_back(C('/'));
                anadeNumero(m_tmp, mes, 2);
                m_tmp.push_back(C('/'));
                anadeNumero(m_tmp, ano, 4);
                f.pon(FECHANACIMIENTO, m_tmp);
            } else {
                pon(f, FECHANACIMIENTO, comoTexto<C>(FechaATexto(QDate(ano, mes, dia))));
            }
            const int edad = EdadEnAnos(QDate(ano, mes, dia), m_hoy);
            m_tmp.clear();
            anadeNumero(m_tmp, edad);
            f.pon(EDAD, m_tmp);
            pon(f, EDADL, edadEnLetras(edad));
        } else {
            // Without a birth date there is no age to print; a blank beats a made-up number.
            f.pon(FECHANACIMIENTO, {});
            f.pon(EDAD, {});
            f.pon(EDADL, {});
        }

        const Vista<C> sexo = o.texto(cSexo);
        if (igual(sexo, " "))
            f.pon(SEXO, {});
        else if (igual(sexo, "V"))
            ponAscii(f, SEXO, "VARON");
        else if (igual(sexo, "M"))
            ponAscii(f, SEXO, "MUJER");
        ponMayusculas(f, ORDENLISTAS, o.texto(cOrdenEnListas));
        f.pon(INTENCIONVOTO, o.texto(cIntencionVoto));

        for (const auto& [columna, texto] : m_constantes)
            pon(f, columna, texto);

        // "V" or a blank sex is addressed as a man, anything else (also an empty one) as a
        // woman.
        bool varon = false;
        for (C c : sexo)
            varon = varon || mayuscula(c) == C('V') || c == C(' ');
        pon(f, DON, varon ? m_don : m_dona);
        pon(f, DONABR, varon ? m_donAbr : m_donaAbr);
        ponAscii(f, GENERO, varon ? "O" : "A");
    }

private:
    struct Municipio
    {
        Texto<C> nombre;    // MNOMBRE, upper case
        Texto<C> provincia; // MPROVINCIA, upper case
    };

    void pon(Salida<C>& f, int columna, const Texto<C>& t)
    {
        if (t.fuera >= 0 && t.fuera < ancho(columna) && m_rechazo && m_rechazo->isEmpty())
            *m_rechazo = mensajeFueraDeJuego(t.caracter, columna);
        f.pon(columna, t.v);
    }
    void ponMayusculas(Salida<C>& f, int columna, Vista<C> texto)
    {
        m_tmp.clear();
        anadeMayusculas(m_tmp, texto);
        f.pon(columna, m_tmp);
    }
    void ponAscii(Salida<C>& f, int columna, const char* texto)
    {
        m_tmp.clear();
        anadeAscii(m_tmp, texto);
        f.pon(columna, m_tmp);
    }

    void preparaConstantes()
    {
        const Columnas columnas(m_generales);
        const Lector g(columnas, [this](int i) { return m_generales.value(i); });
        // Blanks around a typed value would open gaps in the letters' lines.
        const auto constante = [this](int columna, const QString& texto) {
            m_constantes.emplace_back(columna, comoTexto<C>(texto.trimmed()));
        };
        if (m_tipo != OrigenFusion::QCinta1) {
            constante(CODIGOMUNICIPIOELECTOR, QString());
            constante(DCCODIGOMUNICIPIOELECTOR, QString());
            constante(CODNACIONALIDAD, QString());
        }
        // The electors live in the municipality that issues the letters.
        constante(PROVINCIAELECTOR, Mayusculas(g.texto("provinciaayto")));
        constante(FECHAELECTORAL, g.texto("fechaelectoral"));
        constante(JUNTAELECTORALDEZONA, datosgenerales::lugarJunta(g.texto("juntade")));
        constante(DOMICILIOJUNTAE, g.texto("domiciliojuntae"));
        constante(TELEFONOJUNTAE, g.texto("telefonojuntae"));
        constante(FAXJUNTAE, g.texto("faxjuntae"));
        constante(HORARIOJUNTAE, g.texto("horariojuntae"));
        constante(EMAILJUNTAE, g.texto("emailjuntae"));
        constante(CIRCUNSCRIPCION, g.texto("circ"));
        constante(TIPOELECCIONES, g.texto("tipoelecciones"));
        constante(TIPOELECCIONES_LARGO, g.texto("tipoelecciones_largo"));
        constante(ALCALDE, g.texto("nombrealcalde"));
        constante(SECRETARIO, g.texto("nombresecretario"));
        constante(SRJUEZ, g.texto("srjuez"));
        constante(SRJUEZLUGAR, g.texto("srjuezlugar"));
        constante(NOMBREAYTO, g.texto("nombreayto"));
        constante(DOMICILIOAYTO, g.texto("domicilioayto"));
        const QString municipioAyto = g.texto("municipioayto");
        constante(MUNICIPIOAYTO, Mayusculas(municipioAyto));
        constante(PROVINCIAAYTO, Mayusculas(g.texto("provinciaayto")));
        constante(CODIGOPOSTALAYTO, g.texto("cpostayto"));
        constante(TELEFONOAYTO, g.texto("telefonoayto"));
        constante(FECHASORTEO, g.texto("fechasorteo"));
        constante(HORASORTEO, g.texto("horasorteo"));

        // One instant for the whole set: the letters of one run carry the same date and time.
        const QDate hoy = m_hoy;
        constante(ANO, Mayusculas(NumeroEnLetras(hoy.year(), u'M')));
        constante(NUMANO, QString::number(hoy.year()));
        constante(NUMDIA, QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
        constante(NUMMES, QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
        constante(DIA, Mayusculas(NombreDia(hoy)));
        constante(MES, NombreMes(hoy));
        constante(FECHACOMPLETA, QStringLiteral("En ") + municipioAyto + QStringLiteral(", a ") +
                                     QString::number(hoy.day()) + QStringLiteral(" de ") +
                                     NombreMes(hoy) + QStringLiteral(" de ") +
                                     QString::number(hoy.year()));
        const QTime hora = m_ahora.time();
        constante(HORACOMPLETA, hora.toString(QStringLiteral("H:mm:ss")));
        constante(HORAS, QString::number(hora.hour()));
        constante(MINUTOS, QString::number(hora.minute()));
        constante(SEGUNDOS, QString::number(hora.second()));
        constante(OTROUSO1, g.texto("otrouso1"));

        m_don = comoTexto<C>(QStringLiteral("DON"));
        m_dona = comoTexto<C>(QStringLiteral("DOÑA"));
        m_donAbr = comoTexto<C>(QStringLiteral("D."));
        m_donaAbr = comoTexto<C>(QStringLiteral("Dª"));
        m_ordinal = comoTexto<C>(QStringLiteral("º")).v;
        m_constantesHechas = true;
    }

    // The draw and census rows: post texts, addresses of the elector and of the polling place.
    void ramaSorteoCenso(Fuente<C>& o, Salida<C>& f)
    {
        const Vista<C> pv = o.texto(cPv);
        const Vista<C> ts = o.texto(cTs);
        const bool presidente = igual(pv, "P");
        const bool conPv = !blanco(pv);
        const bool conTs = !blanco(ts);
        const bool titular = conTs && igual(ts, "T");
        if (presidente)
            ponAscii(f, PV, "PRESIDENTE/A");
        else if (conPv)
            ponAscii(f, PV, "VOCAL");
        else
            // A line to be filled in by hand for a census elector who holds no post.
            ponAscii(f, PV, "_____________________________");
        const int orpv = conPv ? o.entero(cOrpv) : 0;
        const int orts = conTs ? o.entero(cOrts) : 0;
        // A titular needs no titular/substitute words, and a station's single president no
        // number; vocales keep theirs.
        if (titular && orts == 1) {
            f.pon(TS, {});
            f.pon(ORTS, {});
        } else if (conTs) {
            ponAscii(f, TS, titular ? "TITULAR" : "SUPLENTE");
            ponOrdinal(f, ORTS, orts);
        }
        if (presidente && orpv == 1)
            f.pon(ORPV, {});
        else if (conPv)
            ponOrdinal(f, ORPV, orpv);

        f.pon(DOMICILIOELECTOR1, o.texto(cDomicilioElector1));
        f.pon(DOMICILIOELECTOR2, o.texto(cDomicilioElector2));
        f.pon(DOMICILIOELECTOR3, o.texto(cDomicilioElector3));
        f.pon(ENTIDAD1, o.texto(cEntidad1));
        f.pon(ENTIDAD2, o.texto(cEntidad2));
        f.pon(ENTIDAD3, o.texto(cEntidad3));
        f.pon(CODPOSTALELECTOR, o.texto(cCodPostalElector));
        f.pon(LOCALELECTORAL1, o.texto(cLocalElectoral1));
        f.pon(LOCALELECTORAL2, o.texto(cLocalElectoral2));
        f.pon(INFOADICMESA, o.texto(cInfoAdicMesa));
        f.pon(DIRMESA1, o.texto(cDirMesa1));
        f.pon(DIRMESA2, o.texto(cDirMesa2));
        f.pon(DIRMESA3, o.texto(cDirMesa3));
        f.pon(DIRMESA4, o.texto(cDirMesa4));
        f.pon(CODPOSTALMESA, o.texto(cCodPostalMesa));
        // Fixed-width fields of the census keep their padding in the tables; in a letter it
        // is a gap in mid-line ("TERUEL        (TERUEL)").
        f.pon(MUNICIPIOELECTOR, sinBlancos(o.texto(cMunicipio)));
        f.pon(NACIONALIDAD, sinBlancos(o.texto(cNacionalidad)));
    }

    void ponOrdinal(Salida<C>& f, int columna, int n)
    {
        m_tmp.clear();
        anadeNumero(m_tmp, n);
        m_tmp += m_ordinal;
        f.pon(columna, m_tmp);
    }

    // The list-exposition rows: municipality and nationality names come from MUNICIPI.
    void ramaListas(Fuente<C>& o, Salida<C>& f)
    {
        const Vista<C> muni = o.texto(cMuni);
        if (!blanco(muni)) {
            const QString provincia = comoQString(o.texto(cProvincia));
            const QString codigo = comoQString(muni);
            f.pon(CODIGOMUNICIPIOELECTOR, muni);
            const int dc =
                DigitoControlMunicipio(Rellena(provincia + codigo, 5, u'0', false));
            const QString digito = QString::number(dc);
            pon(f, DCCODIGOMUNICIPIOELECTOR, comoTexto<C>(digito));
            if (const auto* m = m_municipios.busca(provincia + codigo + digito))
                pon(f, MUNICIPIOELECTOR, comoTexto<C>(Mayusculas(m->nombre)));
        }
        f.pon(DOMICILIOELECTOR1, o.texto(cDomicilio1));
        f.pon(PSVIA, o.texto(cPsvia));
        f.pon(SUBSECCION, o.texto(cSubseccion));
        f.pon(ENT, o.texto(cEnt));
        f.pon(NENT, o.texto(cNent));
        f.pon(NUCL, o.texto(cNucl));
        f.pon(NNUCL, o.texto(cNnucl));
        const Vista<C> codnac = o.texto(cCodNac);
        f.pon(CODNACIONALIDAD, codnac);
        if (!blanco(codnac)) {
            if (const Municipio* m = municipio(codnac))
                pon(f, NACIONALIDAD, m->nombre);
        }
    }

    // The MUNICIPI row of a code, or null; looked up once per distinct code of the run.
    const Municipio* municipio(Vista<C> codigo)
    {
        auto it = m_cacheMunicipios.find(Cadena<C>(codigo));
        if (it == m_cacheMunicipios.end()) {
            std::optional<Municipio> m;
            if (const auto* fila = m_municipios.busca(comoQString(codigo)))
                m = Municipio{comoTexto<C>(Mayusculas(fila->nombre)),
                              comoTexto<C>(Mayusculas(fila->provincia))};
            it = m_cacheMunicipios.emplace(Cadena<C>(codigo), std::move(m)).first;
        }
        return it->second ? &*it->second : nullptr;
    }

    const Texto<C>& edadEnLetras(int edad)
    {
        auto it = m_edades.find(edad);
        if (it == m_edades.end())
            it = m_edades.emplace(edad, comoTexto<C>(Mayusculas(NumeroEnLetras(edad, u'M'))))
                     .first;
        return it->second;
    }

    Vista<C> descripcionGrado(int codigo)
    {
        auto it = m_grados.find(codigo);
        if (it == m_grados.end()) {
            const QByteArrayView d = census::DescripcionGradoEscolaridad(codigo);
            Cadena<C> t;
            for (char c : d)
                t.push_back(C(uchar(c)));
            it = m_grados.emplace(codigo, std::move(t)).first;
        }
        return it->second;
    }

    // EnmascaraDocumento(kind "P" or "D", document, 4) into m_tmp: the document without its
    // surrounding blanks (and, for kind "D", only its digits), with all but four characters,
    // chosen at random, written as "*".
    void enmascara(bool largo, const Cadena<C>& documento)
    {
        const Vista<C> recortado = sinBlancos(Vista<C>(documento));
        m_doc.clear();
        if (largo) {
            m_doc.assign(recortado);
        } else {
            for (C c : recortado)
                if (c >= C('0') && c <= C('9'))
                    m_doc.push_back(c);
        }
        const int n = int(m_doc.size());
        const int elegibles = std::min(n, 255);
        const int k = std::clamp(4, 0, elegibles);
        // A partial Fisher-Yates shuffle: the first k entries end up as k distinct positions,
        // every set of k equally likely, with exactly k draws.
        std::array<int, 255> posiciones;
        std::iota(posiciones.begin(), posiciones.begin() + elegibles, 0);
        for (int i = 0; i < k; ++i) {
            const int j = i + int(Azar::indice(uint32_t(elegibles - i)));
            std::swap(posiciones[size_t(i)], posiciones[size_t(j)]);
        }
        m_tmp.assign(size_t(n), C('*'));
        for (int i = 0; i < k; ++i)
            m_tmp[size_t(posiciones[size_t(i)])] = m_doc[size_t(posiciones[size_t(i)])];
    }

    const OrigenFusion m_tipo;
    const QSqlRecord m_generales;
    const TablaMunicipios& m_municipios;
    const QDateTime m_ahora;
    const QDate m_hoy;
    QString* m_rechazo = nullptr;
    bool m_constantesHechas = false;
    std::vector<std::pair<int, Texto<C>>> m_constantes;
    Texto<C> m_don, m_dona, m_donAbr, m_donaAbr;
    Cadena<C> m_ordinal;
    std::unordered_map<Cadena<C>, std::optional<Municipio>> m_cacheMunicipios;
    std::unordered_map<int, Texto<C>> m_edades;
    std::unordered_map<int, Cadena<C>> m_grados;
    Cadena<C> m_tmp, m_dni, m_doc;
};

} // namespace

QVector<QVariant> FilaFusion(const QSqlRecord& origen, OrigenFusion tipo,
                             const QSqlRecord& generales, const TablaMunicipios& municipios,
                             const QDateTime& ahora)
{
    FuenteQt fuente(origen, [&](int i) { return origen.value(i); });
    ConstructorFilas<char16_t> constructor(tipo, generales, municipios, ahora);
    SalidaVariantes salida;
    constructor.construye(fuente, salida, nullptr);
    return std::move(salida).valores();
}


// --- The table -----------------------------------------------------------------------------

QStringList SentenciasTMP_CERT(const QString& nombre)
{
    QStringList crear;
    crear << QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (");
    crear << QStringLiteral("ID INTEGER NOT NULL,");
    for (int c = 1; c < NumColumnas; ++c) {
        crear << QStringLiteral("%1 VARCHAR (%2) CHARACTER SET ISO8859_1 COLLATE ES_ES_CI_AI%3")
                     .arg(tmpcert::nombre(c))
                     .arg(ancho(c))
                     .arg(c + 1 < NumColumnas ? QStringLiteral(",") : QString());
    }
    crear << QStringLiteral(")");
    return {crear.join(QLatin1Char('\n')), QStringLiteral("ALTER TABLE ") + nombre +
                                               QStringLiteral(" ADD CONSTRAINT PK_") + nombre +
                                               QStringLiteral(" PRIMARY KEY (ID)")};
}

namespace {
bool nombreTemporalValido(const QString& nombre)
{
    static const QRegularExpression re(QStringLiteral("^T_[0-9A-F]{24}$"));
    return re.match(nombre).hasMatch();
}
} // namespace

QString CrearTMP_CERT(QSqlDatabase db, QString* error)
{
    // Named after this attachment: one left by a killed program is dropped at the next start.
    const QString nombre = store::NombreTablaTemporal(db, error);
    if (nombre.isEmpty())
        return {};
    const QStringList sentencias = SentenciasTMP_CERT(nombre);
    bool creada = false;
    for (const QString& s : sentencias) {
        // Each statement runs outside any transaction, so Qt commits it at once and the new
        // table is usable by the inserts that follow.
        QSqlQuery q(db);
        if (!q.exec(s)) {
            if (error)
                *error = q.lastError().text();
            q.finish();
            if (creada)
                BorraTablaFusion(db, nombre);
            return {};
        }
        creada = true;
    }
    return nombre;
}

bool BorraTablaFusion(QSqlDatabase db, const QString& nombre, QString* error)
{
    if (!nombreTemporalValido(nombre)) {
        if (error)
            *error = QStringLiteral("Nombre de tabla temporal no válido: %1").arg(nombre);
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("DROP TABLE ") + nombre)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

GuardaTablaFusion::~GuardaTablaFusion()
{
    QString error;
    if (!borra(&error))
        qWarning("No se pudo borrar la tabla temporal %s: %s", qPrintable(m_tabla),
                 qPrintable(error));
}

bool GuardaTablaFusion::borra(QString* error)
{
    if (m_tabla.isEmpty())
        return true;
    const QString tabla = std::exchange(m_tabla, QString());
    return BorraTablaFusion(m_db, tabla, error);
}

// --- Building the rows ----------------------------------------------------------------------

namespace {

const char* const kMensajeA002 = "** COD. A002 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **";

QString sentenciaInsercion(const QString& tabla)
{
    QStringList marcas;
    for (int c = 0; c < NumColumnas; ++c)
        marcas << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabla, tmpcert::nombres().join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
}

// The single general-data row; when MIEMBROS is empty its columns read as empty.
bool leeGenerales(const QSqlDatabase& db, QSqlRecord* generales, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM MIEMBROS"))) {
        *error = q.lastError().text();
        return false;
    }
    if (q.next())
        *generales = q.record();
    else {
        *generales = q.record();
        generales->clearValues();
    }
    return true;
}

// The columns a source kind reads, each with the kind of value it is read as.
enum class Lectura
{
    Texto,
    Fecha,
    Entero
};
Lectura lecturaDe(Campo c)
{
    switch (c) {
    case cFenaci:
        return Lectura::Fecha;
    case cOrpv:
    case cOrts:
        return Lectura::Entero;
    default:
        return Lectura::Texto;
    }
}
bool leidoPor(Campo c, OrigenFusion tipo)
{
    if (c < cPv)
        return true;
    if (c < cMuni)
        return tipo != OrigenFusion::QCinta1;
    return tipo == OrigenFusion::QCinta1;
}

// Firebird's SQL types and character sets, as the engine describes a column.
constexpr unsigned kSqlVarying = 448;
constexpr unsigned kJuegoAscii = 2;
constexpr unsigned kJuegoIso8859_1 = 21;

// The statement with its named parameters (":name") written as "?", the way Qt's driver
// sends it to the engine: a colon followed by a letter, digit or "_" (and not after another
// colon) outside quotes starts a name. The values Qt keeps are in the same order.
QString marcasPosicionales(const QString& sql)
{
    const auto alfanumerico = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    QString r;
    r.reserve(sql.size());
    QChar cierre;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (!cierre.isNull()) {
            if (c == cierre) {
                if (cierre == u']' && i + 1 < n && sql.at(i + 1) == cierre) {
                    ++i;
                    r += c;
                } else {
                    cierre = QChar();
                }
            }
            r += c;
            ++i;
        } else if (c == u':' && (i == 0 || sql.at(i - 1) != u':') && i + 1 < n &&
                   alfanumerico(sql.at(i + 1))) {
            qsizetype fin = i + 2;
            while (fin < n && alfanumerico(sql.at(fin)))
                ++fin;
            r += u'?';
            i = fin;
        } else {
            if (c == u'\'' || c == u'"' || c == u'`')
                cierre = c;
            else if (c == u'[')
                cierre = u']';
            r += c;
            ++i;
        }
    }
    return r;
}

// Runs the selection of `QRptResult` again on the bulk attachment, to read its rows from the
// engine's own buffer: Qt's driver turns every value into a QVariant and a UTF-16 text, which
// cost more than building the row. This is done only when the rows read that way are the rows
// Qt reads: the statement and its bound values are known and every column the rows read is a
// VARCHAR, a date or an integer as the rules expect. Otherwise null, and the rows are read
// through Qt. (A text the engine cannot give in Latin-1 makes the reading fail; the caller
// then reads the selection through Qt instead.)
store::CargaMasiva::Sentencia* seleccionDirecta(store::CargaMasiva& carga,
                                                const QSqlQuery& QRptResult, OrigenFusion tipo,
                                                std::array<int, NumCampos>* indices)
{
    const QString sql = marcasPosicionales(QRptResult.executedQuery());
    if (sql.isEmpty())
        return nullptr;
    for (QChar c : sql)
        if (c.unicode() > 0xFF)
            return nullptr;
    QString error;
    store::CargaMasiva::Sentencia* q = carga.prepara(sql.toLatin1(), &error);
    if (!q)
        return nullptr;
    const QVariantList valores = QRptResult.boundValues();
    if (valores.size() != q->numParametros())
        return nullptr;
    for (int i = 0; i < int(valores.size()); ++i) {
        const QVariant& v = valores.at(i);
        if (v.isNull()) {
            q->ponNulo(i);
            continue;
        }
        switch (v.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            q->ponEntero(i, v.toLongLong());
            break;
        case QMetaType::QDate: {
            const QDate f = v.toDate();
            q->ponFecha(i, f.year(), f.month(), f.day());
            break;
        }
        case QMetaType::QString: {
            const QString s = v.toString();
            // A text wider than its parameter would be cut here but refused through Qt.
            if (q->anchoParametro(i) < s.size())
                return nullptr;
            for (QChar c : s)
                if (c.unicode() > 0xFF)
                    return nullptr;
            const QByteArray b = s.toLatin1();
            q->ponTexto(i, b.constData(), int(b.size()));
            break;
        }
        default:
            return nullptr;
        }
    }
    // Columns by lower-case name, the last of equal names winning, as Qt's record does.
    QHash<QByteArray, int> porNombre;
    for (int i = 0; i < q->numColumnas(); ++i)
        porNombre.insert(q->nombreColumna(i).toLower(), i);
    for (int c = 0; c < NumCampos; ++c) {
        const int i = porNombre.value(QByteArray(kCampos[size_t(c)]), -1);
        (*indices)[size_t(c)] = i;
        if (i < 0 || !leidoPor(Campo(c), tipo))
            continue;
        using Tipo = store::CargaMasiva::Sentencia::Tipo;
        switch (lecturaDe(Campo(c))) {
        case Lectura::Texto: {
            // The low byte is the character set; a collation other than the default one of
            // the set rides in the high byte.
            const unsigned juego = q->juegoCaracteresColumna(i) & 0xFF;
            if (q->tipoSqlColumna(i) != kSqlVarying ||
                (juego != kJuegoIso8859_1 && juego != kJuegoAscii))
                return nullptr;
            break;
        }
        case Lectura::Fecha:
            if (q->tipoColumna(i) != Tipo::Fecha)
                return nullptr;
            break;
        case Lectura::Entero:
            if (q->tipoColumna(i) != Tipo::Entero)
                return nullptr;
            break;
        }
    }
    return q;
}

} // namespace

ResultadoFusion PreparaFicheroCircular(QSqlQuery& QRptResult, OrigenFusion sQCarga,
                                       const Progreso& progreso)
{
    ResultadoFusion r;
    QSqlDatabase db = store::DBMESAS();
    if (!QRptResult.isActive()) {
        r.error = QStringLiteral("La selección de personas no está abierta.");
        return r;
    }
    TablaMunicipios municipios;
    QSqlRecord generales;
    if (!municipios.carga(db, &r.error) || !leeGenerales(db, &generales, &r.error))
        return r;

    const QString tabla = CrearTMP_CERT(db, &r.error);
    if (tabla.isEmpty())
        return r;
    GuardaTablaFusion guarda(db, tabla);

    // The rows go through the store's own bulk interface, in one transaction of a second
    // attachment: Qt's driver would convert every value through a QVariant, attach as UTF8 and
    // format a harmless error message of the engine for every insert, which made the merge rows
    // cost several times their insert. Declared after the guard, so it is closed (and its
    // statements on the table freed) before the guard drops the table.
    store::CargaMasiva carga;
    store::CargaMasiva::Sentencia* ins = nullptr;
    if (!carga.abre(store::configActual(), &r.error) ||
        !(ins = carga.prepara(sentenciaInsercion(tabla).toLatin1(), &r.error)))
        return r;

    // Where building starts: at the row the selection stands on, else at its first row (a
    // forward-only selection already past its end has none left).
    bool hay = true;
    int salto = 0;
    if (QRptResult.isValid())
        salto = QRptResult.at();
    else if (QRptResult.isForwardOnly() && QRptResult.at() != QSql::BeforeFirstRow)
        hay = false;

    // One instant for the whole set: the letters of one run carry the same date and time.
    const QDateTime ahora = Reloj::ahora();
    int id = 0;
    bool ok = true;
    QString rechazo;
    // Stores the row built in the insert's parameters. A row whose values the table cannot
    // hold (a character outside its character set) is refused on its own with code A002 and
    // the run goes on; a store that fails to take a row (a full disk, a lost attachment) stops
    // the run, and nothing of it is kept.
    const auto guardaFila = [&]() {
        if (rechazo.isEmpty()) {
            ins->ponEntero(tmpcert::ID, id);
            QString fallo;
            if (!ins->ejecuta(&fallo)) {
                r.error = QStringLiteral("No se pudo guardar la fila %1 de la tabla de fusión: %2")
                              .arg(id)
                              .arg(fallo);
                ok = false;
                return;
            }
            ++r.filas;
        } else {
            ++r.fallidas;
            qWarning("Fila de fusión %d no guardada: %s", id, qPrintable(rechazo));
            // Nothing of a refused row may leak into the next one.
            for (int c = 0; c < NumColumnas; ++c)
                ins->ponNulo(c);
            rechazo.clear();
            Mensajes::simple(QString::fromUtf8(kMensajeA002));
        }
        if (id % 200 == 0) {
            if (progreso)
                progreso(id, 0);
            // The program is asked to end: nothing of the run is kept.
            if (ok && Terminacion::pedida()) {
                r.error = QStringLiteral("Preparación de las cartas interrumpida al cerrar el "
                                         "programa.");
                ok = false;
            }
        }
    };

    std::array<int, NumCampos> indices{};
    store::CargaMasiva::Sentencia* directa =
        hay ? seleccionDirecta(carga, QRptResult, sQCarga, &indices) : nullptr;
    try {
        if (directa) {
            QString error;
            bool leida = directa->abreCursor(&error);
            for (int i = 0; leida && i < salto; ++i)
                leida = directa->siguiente(&error);
            FuenteMotor fuente(*directa, indices);
            SalidaInsercion salida(*ins);
            ConstructorFilas<char> constructor(sQCarga, generales, municipios, ahora);
            while (ok && leida && directa->siguiente(&error)) {
                ++id;
                constructor.construye(fuente, salida, &rechazo);
                guardaFila();
            }
            directa->cierraCursor();
            if (ok && !error.isEmpty()) {
                // The engine could not give the rows this way (a text outside Latin-1, or an
                // error of the selection itself): nothing of this pass is kept and the rows
                // are read through Qt, which reads them, or fails, as it always did.
                carga.deshace();
                directa = nullptr;
                id = 0;
                r.filas = 0;
                r.fallidas = 0;
            }
        }
        if (!directa && ok) {
            if (hay && !QRptResult.isValid())
                hay = QRptResult.isForwardOnly() ? QRptResult.next() : QRptResult.first();
            FuenteQt fuente(QRptResult.record(), [&](int i) { return QRptResult.value(i); });
            SalidaInsercionQt salida(*ins, rechazo);
            ConstructorFilas<char16_t> constructor(sQCarga, generales, municipios, ahora);
            while (ok && hay) {
                ++id;
                constructor.construye(fuente, salida, &rechazo);
                guardaFila();
                if (ok)
                    hay = QRptResult.next();
            }
            if (ok && QRptResult.lastError().isValid()) {
                r.error = QRptResult.lastError().text();
                ok = false;
            }
        }
    } catch (const ErrorConversion& e) {
        r.error = e.mensaje();
        ok = false;
    } catch (const ErrorFilaFusion& e) {
        r.error = e.mensaje;
        ok = false;
    }
    r.lecturaDirecta = directa != nullptr;
    if (!ok) {
        carga.deshace();
        r.filas = 0;
        return r;
    }
    if (!carga.cierra(&r.error)) {
        r.filas = 0;
        return r;
    }
    if (progreso)
        progreso(r.filas + r.fallidas, r.filas + r.fallidas);
    r.ok = true;
    r.tabla = tabla;
    // The caller owns the table from here on.
    guarda.suelta();
    return r;
}
