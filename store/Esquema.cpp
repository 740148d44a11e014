#include "store/Esquema.h"

#include "store/JuegoCaracteres.h"

#include <QRegularExpression>

namespace store {

namespace {

// Columns shared by RESULT and RESULTBCK (RESULT adds FSUSTITUCION).
const char* const kColumnasResultado = R"(
    NUMSORTEO INTEGER NOT NULL,
    DISTRITO VARCHAR(2) NOT NULL,
    SECCION VARCHAR(4) NOT NULL,
    MESA VARCHAR(1) NOT NULL,
    PV VARCHAR(1) NOT NULL,
    TS VARCHAR(1) NOT NULL,
    AB VARCHAR(1) NOT NULL,
    ORPV INTEGER NOT NULL,
    ORTS INTEGER NOT NULL,
    FECHASORTEO VARCHAR(10),
    HORASORTEO VARCHAR(5),
    ORDENCARGA INTEGER,
    ORDENENLISTAS VARCHAR(4),
    APELLIDO1 VARCHAR(25),
    APELLIDO2 VARCHAR(25),
    NOMBRE VARCHAR(20),
    SEXO VARCHAR(1),
    GRADOESCOLARIDAD VARCHAR(1),
    FENACI DATE,
    MUNACI VARCHAR(6),
    CODNAC VARCHAR(6),
    NACIONALIDAD VARCHAR(25),
    NIE VARCHAR(11),
    NIA VARCHAR(15),
    INTENCIONVOTO VARCHAR(1),
    TIPOFICHERO VARCHAR(6),
    PROVINCIA VARCHAR(2),
    MUNICIPIO VARCHAR(50),
    IDENTIFICADOR VARCHAR(9),
    DOMICILIOELECTOR1 VARCHAR(56),
    DOMICILIOELECTOR2 VARCHAR(56),
    DOMICILIOELECTOR3 VARCHAR(56),
    CODPOSTALELECTOR VARCHAR(5),
    ENTIDAD1 VARCHAR(50),
    ENTIDAD2 VARCHAR(50),
    ENTIDAD3 VARCHAR(50),
    LOCALELECTORAL1 VARCHAR(50),
    LOCALELECTORAL2 VARCHAR(50),
    INFOADICMESA VARCHAR(30),
    DIRMESA1 VARCHAR(50),
    DIRMESA2 VARCHAR(50),
    DIRMESA3 VARCHAR(50),
    DIRMESA4 VARCHAR(50),
    CODPOSTALMESA VARCHAR(5))";


// The columns of CINTA in their order. The three draw marks live in MARCAS; the rest in CENSO.
struct ColumnaCinta
{
    const char* nombre;
    const char* tipo;
    bool marca;
};
const ColumnaCinta kColumnasCinta[] = {
    {"ORDENCARGA", "INTEGER NOT NULL", false},
    {"DISTRITO", "VARCHAR(2)", false},
    {"SECCION", "VARCHAR(4)", false},
    {"MESA", "VARCHAR(1)", false},
    {"ORDENENLISTAS", "VARCHAR(4)", false},
    {"APELLIDO1", "VARCHAR(25)", false},
    {"APELLIDO2", "VARCHAR(25)", false},
    {"NOMBRE", "VARCHAR(20)", false},
    {"IDENTIFICADOR", "VARCHAR(20)", false},
    {"NIE", "VARCHAR(11)", false},
    {"NIA", "VARCHAR(15)", false},
    {"SEXO", "VARCHAR(1)", false},
    {"FENACI", "DATE", false},
    {"MUNACI", "VARCHAR(6)", false},
    {"CODNAC", "VARCHAR(6)", false},
    {"NACIONALIDAD", "VARCHAR(25)", false},
    {"GRADOESCOLARIDAD", "VARCHAR(1)", false},
    {"DESCGRADOESCOLARIDAD", "VARCHAR(100)", false},
    {"DOMICILIOELECTOR1", "VARCHAR(56)", false},
    {"DOMICILIOELECTOR2", "VARCHAR(56)", false},
    {"DOMICILIOELECTOR3", "VARCHAR(56)", false},
    {"CODPOSTALELECTOR", "VARCHAR(5)", false},
    {"ENTIDAD1", "VARCHAR(50)", false},
    {"ENTIDAD2", "VARCHAR(50)", false},
    {"ENTIDAD3", "VARCHAR(50)", false},
    {"LOCALELECTORAL1", "VARCHAR(50)", false},
    {"LOCALELECTORAL2", "VARCHAR(50)", false},
    {"INFOADICMESA", "VARCHAR(30)", false},
    {"DIRMESA1", "VARCHAR(50)", false},
    {"DIRMESA2", "VARCHAR(50)", false},
    {"DIRMESA3", "VARCHAR(50)", false},
    {"DIRMESA4", "VARCHAR(50)", false},
    {"CODPOSTALMESA", "VARCHAR(5)", false},
    {"PROVINCIA", "VARCHAR(2)", false},
    {"MUNICIPIO", "VARCHAR(50)", false},
    {"INTENCIONVOTO", "VARCHAR(1)", false},
    {"TIPOFICHERO", "VARCHAR(6)", false},
    {"EXCLUIRSORTEO", "VARCHAR(1) DEFAULT 'N'", false},
    {"NUMSORTEO", "INTEGER DEFAULT 0", true},
    {"FECHASORTEO", "VARCHAR(10)", true},
    {"HORASORTEO", "VARCHAR(5)", true},
    {"PV", "VARCHAR(1)", false},
    {"TS", "VARCHAR(1)", false},
    {"AB", "VARCHAR(1)", false},
    {"ORPV", "INTEGER", false},
    {"ORTS", "INTEGER", false},
};

QString unidas(const QStringList& l)
{
    return l.join(QStringLiteral(", "));
}

} // namespace

QString ExpresionNoSorteable()
{
    // ASCII_CHAR(0) to (31) and (127): the control characters CausasNoSorteable looks for.
    return QStringLiteral(
               "CASE WHEN FENACI IS NULL OR FENACI = DATE '1899-12-30' OR EXCLUIRSORTEO = 'S' OR "
               "COALESCE(DISTRITO, '') || COALESCE(SECCION, '') || COALESCE(MESA, '') || "
               "COALESCE(GRADOESCOLARIDAD, '') SIMILAR TO '%[' || ASCII_CHAR(0) || '-' || "
               "ASCII_CHAR(31) || ASCII_CHAR(127) || ']%' THEN DATE '%1' ELSE FENACI END")
        .arg(QLatin1String(FechaNuncaSorteable()));
}

QString IndiceNoSorteable()
{
    return QStringLiteral("CREATE INDEX IX_CINTA_NOSORTEABLE ON CENSO COMPUTED BY (%1)")
        .arg(ExpresionNoSorteable());
}

namespace {

QStringList sentenciasCenso()
{
    QStringList censo, todas, datos, nuevos, marcas, cambiaDatos, distintosDatos, vista;
    for (const ColumnaCinta& c : kColumnasCinta) {
        const QString n = QLatin1String(c.nombre);
        todas << n;
        if (c.marca) {
            marcas << n;
            vista << (n == QLatin1String("NUMSORTEO") ? QStringLiteral("COALESCE(m.NUMSORTEO, 0)")
                                                      : QStringLiteral("m.") + n);
            continue;
        }
        censo << n + QLatin1Char(' ') + QLatin1String(c.tipo);
        datos << n;
        // A view has no defaults: a row inserted through CINTA without these columns gets the
        // table's own.
        nuevos << (n == QLatin1String("EXCLUIRSORTEO") ? QStringLiteral("COALESCE(NEW.EXCLUIRSORTEO, 'N')")
                                                      : QStringLiteral("NEW.") + n);
        cambiaDatos << n + QStringLiteral(" = NEW.") + n;
        distintosDatos << QStringLiteral("NEW.%1 IS DISTINCT FROM OLD.%1").arg(n);
        vista << QStringLiteral("c.") + n;
    }
    const QString marcasNuevas =
        QStringLiteral("NEW.ORDENCARGA, COALESCE(NEW.NUMSORTEO, 0), NEW.FECHASORTEO, NEW.HORASORTEO");
    QStringList s;
    s << QStringLiteral("CREATE TABLE CENSO (\n    %1,\n    CONSTRAINT PK_CINTA PRIMARY KEY "
                        "(ORDENCARGA))")
             .arg(censo.join(QStringLiteral(",\n    ")));
    // The draw reads the candidates of the stations among the electors not drawn yet.
    s << QStringLiteral("CREATE INDEX IX_CINTA_MESA ON CENSO (DISTRITO, SECCION, MESA)");
    s << QStringLiteral("CREATE INDEX IX_CINTA_APELLIDOS ON CENSO (APELLIDO1, APELLIDO2, NOMBRE)");
    s << QStringLiteral("CREATE INDEX IX_CINTA_IDENTIFICADOR ON CENSO (IDENTIFICADOR)");
    // The census page lists the electors who cannot be drawn without reading the whole census.
    s << IndiceNoSorteable();
    s << QStringLiteral(R"(CREATE TABLE MARCAS (
    ORDENCARGA INTEGER NOT NULL,
    NUMSORTEO INTEGER DEFAULT 0,
    FECHASORTEO VARCHAR(10),
    HORASORTEO VARCHAR(5),
    CONSTRAINT PK_MARCAS PRIMARY KEY (ORDENCARGA)))");
    s << QStringLiteral("CREATE INDEX IX_MARCAS_NUMSORTEO ON MARCAS (NUMSORTEO)");
    s << QStringLiteral("CREATE VIEW CINTA (%1) AS SELECT %2 FROM CENSO c LEFT JOIN MARCAS m ON "
                        "m.ORDENCARGA = c.ORDENCARGA")
             .arg(unidas(todas), unidas(vista));
    // Writes through the view go to the census row and to its marks; a change of the marks
    // alone leaves the census row untouched.
    s << QStringLiteral("CREATE TRIGGER CINTA_BI FOR CINTA ACTIVE BEFORE INSERT POSITION 0 AS\n"
                        "BEGIN\n"
                        "  INSERT INTO CENSO (%1) VALUES (%2);\n"
                        "  IF (COALESCE(NEW.NUMSORTEO, 0) <> 0 OR NEW.FECHASORTEO IS NOT NULL OR "
                        "NEW.HORASORTEO IS NOT NULL) THEN\n"
                        "    INSERT INTO MARCAS (ORDENCARGA, %3) VALUES (%4);\n"
                        "END")
             .arg(unidas(datos), unidas(nuevos), unidas(marcas), marcasNuevas);
    s << QStringLiteral("CREATE TRIGGER CINTA_BU FOR CINTA ACTIVE BEFORE UPDATE POSITION 0 AS\n"
                        "BEGIN\n"
                        "  IF (%1) THEN\n"
                        "    UPDATE CENSO SET %2 WHERE ORDENCARGA = OLD.ORDENCARGA;\n"
                        "  IF (NEW.ORDENCARGA IS DISTINCT FROM OLD.ORDENCARGA) THEN\n"
                        "    UPDATE MARCAS SET ORDENCARGA = NEW.ORDENCARGA WHERE ORDENCARGA = "
                        "OLD.ORDENCARGA;\n"
                        "  IF (NEW.NUMSORTEO IS DISTINCT FROM OLD.NUMSORTEO OR NEW.FECHASORTEO IS "
                        "DISTINCT FROM OLD.FECHASORTEO OR NEW.HORASORTEO IS DISTINCT FROM "
                        "OLD.HORASORTEO) THEN\n"
                        "    UPDATE OR INSERT INTO MARCAS (ORDENCARGA, %3) VALUES (%4) MATCHING "
                        "(ORDENCARGA);\n"
                        "END")
             .arg(distintosDatos.join(QStringLiteral(" OR ")), unidas(cambiaDatos),
                  unidas(marcas), marcasNuevas);
    s << QStringLiteral("CREATE TRIGGER CINTA_BD FOR CINTA ACTIVE BEFORE DELETE POSITION 0 AS\n"
                        "BEGIN\n"
                        "  DELETE FROM MARCAS WHERE ORDENCARGA = OLD.ORDENCARGA;\n"
                        "  DELETE FROM CENSO WHERE ORDENCARGA = OLD.ORDENCARGA;\n"
                        "END");
    return s;
}

} // namespace

QStringList sentenciasEsquema()
{
    QStringList s;
    // The collations of the list's names and of the merge rows (see JuegoCaracteres).
    s << SentenciasColecciones();
    // The census: the rows the load stores (CENSO) and the draw marks of its electors
    // (MARCAS), read together through the view CINTA. A draw marks a few electors of almost
    // every census page; kept in the census rows, its marks made every run rewrite most of the
    // census with synchronous writes. In their own narrow table they cost a few pages, the
    // census is never written by a draw, and every reader of CINTA still sees NUMSORTEO,
    // FECHASORTEO and HORASORTEO on the elector's row, as before.
    s << sentenciasCenso();
    s << QStringLiteral(R"(CREATE TABLE MESAS (
    DT VARCHAR(2) NOT NULL,
    SEC VARCHAR(4) NOT NULL,
    MESA VARCHAR(1) NOT NULL,
    PRESI INTEGER,
    PRESI_S INTEGER,
    VOCAL INTEGER,
    VOCAL_S INTEGER,
    NUMELECTORES INTEGER,
    CONSTRAINT PK_MESAS PRIMARY KEY (DT, SEC, MESA)))");

    s << QStringLiteral(R"(CREATE TABLE MIEMBROS (
    FECHAELECTORAL DATE,
    JUNTADE VARCHAR(50),
    TIPOELECCIONES VARCHAR(50),
    TIPOELECCIONES_LARGO VARCHAR(70),
    CIRC VARCHAR(30),
    NOMBREAYTO VARCHAR(50),
    DOMICILIOAYTO VARCHAR(50),
    MUNICIPIOAYTO VARCHAR(50),
    PROVINCIAAYTO VARCHAR(20),
    CPOSTAYTO VARCHAR(5),
    TELEFONOAYTO VARCHAR(9),
    NOMBREALCALDE VARCHAR(50),
    NOMBRESECRETARIO VARCHAR(50),
    SRJUEZ VARCHAR(50),
    SRJUEZLUGAR VARCHAR(50),
    DOMICILIOJUNTAE VARCHAR(50),
    TELEFONOJUNTAE VARCHAR(9),
    FAXJUNTAE VARCHAR(9),
    HORARIOJUNTAE VARCHAR(170),
    EMAILJUNTAE VARCHAR(170),
    OTROUSO1 VARCHAR(60),
    P_TITULO_1 INTEGER DEFAULT 0,
    P_TITULO_2 INTEGER DEFAULT 0,
    V_TITULO_1 INTEGER DEFAULT 0,
    V_TITULO_2 INTEGER DEFAULT 0,
    EDAD1 INTEGER,
    EDAD2 INTEGER,
    FECHASORTEO DATE,
    HORASORTEO VARCHAR(5),
    NUMSORTEOSRESERVA INTEGER,
    SORTEARCERE VARCHAR(1)))");

    s << QStringLiteral("CREATE TABLE RESULT (%1,\n    FSUSTITUCION DATE,\n"
                        "    CONSTRAINT PK_RESULT PRIMARY KEY (NUMSORTEO, DISTRITO, SECCION, MESA, "
                        "PV, TS, AB, ORPV, ORTS))")
             .arg(QLatin1String(kColumnasResultado));
    s << QStringLiteral("CREATE INDEX IX_RESULT_ORDENCARGA ON RESULT (ORDENCARGA)");

    // A backup row per elector replaced by a substitution; not keyed by slot, since the same
    // slot can be backed up for different electors.
    s << QStringLiteral("CREATE TABLE RESULTBCK (%1)").arg(QLatin1String(kColumnasResultado));
    s << QStringLiteral("CREATE INDEX IX_RESULTBCK_MESA ON RESULTBCK (DISTRITO, SECCION, MESA, PV)");
    s << QStringLiteral("CREATE INDEX IX_RESULTBCK_ORDENCARGA ON RESULTBCK (ORDENCARGA)");

    s << QStringLiteral(R"(CREATE TABLE INC (
    ID INTEGER NOT NULL,
    INC VARCHAR(250),
    CONSTRAINT PK_INC PRIMARY KEY (ID)))");

    // CLAVE holds a salted Argon2id hash of the code, never the code itself.
    s << QStringLiteral(R"(CREATE TABLE USUARIO (
    CLAVE VARCHAR(200),
    NOMBRE VARCHAR(50)))");
    s << QStringLiteral("CREATE INDEX IX_USUARIO_CLAVE ON USUARIO (CLAVE)");

    s << QStringLiteral(R"(CREATE TABLE MUNICIPI (
    CODNUM VARCHAR(6) NOT NULL,
    MNOMBRE VARCHAR(100),
    MPROVINCIA VARCHAR(50),
    CONSTRAINT PK_MUNICIPI PRIMARY KEY (CODNUM)))");

    s << QStringLiteral(R"(CREATE TABLE CINTA1 (
    ORDENCARGA INTEGER NOT NULL,
    PROVINCIA VARCHAR(2),
    MUNI VARCHAR(3),
    DISTRITO VARCHAR(2),
    SECCION VARCHAR(4),
    SUBSECCION VARCHAR(2),
    MESA VARCHAR(1),
    ORDENENLISTAS VARCHAR(4),
    APELLIDO1 VARCHAR(25) COLLATE ES_ES_W1252,
    APELLIDO2 VARCHAR(25) COLLATE ES_ES_W1252,
    NOMBRE VARCHAR(20) COLLATE ES_ES_W1252,
    TIPOIDENTIFICADOR VARCHAR(1),
    IDENTIFICADOR VARCHAR(20),
    SEXO VARCHAR(1),
    GRADOESCOLARIDAD VARCHAR(2),
    FENACI DATE,
    MUNACI VARCHAR(6),
    CODNAC VARCHAR(6),
    DOMICILIO1 VARCHAR(100),
    PSVIA VARCHAR(50),
    ENT VARCHAR(3),
    NENT VARCHAR(25),
    NUCL VARCHAR(2),
    NNUCL VARCHAR(25),
    NIE VARCHAR(11),
    NIA VARCHAR(15),
    INTENCIONVOTO VARCHAR(1),
    EXCLUIRSORTEO VARCHAR(1),
    BUSCA_APELLIDO1 VARCHAR(25),
    BUSCA_APELLIDO2 VARCHAR(25),
    BUSCA_NOMBRE VARCHAR(20),
    CONSTRAINT PK_CINTA1 PRIMARY KEY (ORDENCARGA)))");
    s << indicesListas();
    return s;
}

QStringList indicesListas()
{
    // The grid of the list page sorts the whole list by any of its titles and shows the first
    // rows at once by walking one of these: each holds the columns of one ordering line
    // followed by the load order, which breaks ties, so the first rows read from the index are
    // exactly the first rows of the complete order. IX_CINTA1_ORDEN gives the order the page
    // opens in; IX_CINTA1_O_IDENTIFICADOR, _NIE, _NIA and _FENACI also serve the searches by
    // document, elector number, register number and birth date, and IX_CINTA1_BUSCA the search
    // by name.
    return {QStringLiteral("CREATE INDEX IX_CINTA1_ORDEN ON CINTA1 (DISTRITO, SECCION, MESA, "
                           "FENACI, GRADOESCOLARIDAD, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_BUSCA ON CINTA1 (BUSCA_APELLIDO1, "
                           "BUSCA_APELLIDO2, BUSCA_NOMBRE)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_DISTRITO ON CINTA1 (DISTRITO, SECCION, "
                           "SUBSECCION, MESA, ORDENENLISTAS, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_SECCION ON CINTA1 (SECCION, SUBSECCION, MESA, "
                           "ORDENENLISTAS, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_SUBSECCION ON CINTA1 (SUBSECCION, MESA, "
                           "ORDENENLISTAS, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_MESA ON CINTA1 (MESA, ORDENENLISTAS, "
                           "ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_ORDENENLISTAS ON CINTA1 (ORDENENLISTAS, "
                           "ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_APELLIDO1 ON CINTA1 (APELLIDO1, APELLIDO2, "
                           "NOMBRE, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_APELLIDO2 ON CINTA1 (APELLIDO2, NOMBRE, "
                           "ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_NOMBRE ON CINTA1 (NOMBRE, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_TIPOIDENTIFICADOR ON CINTA1 "
                           "(TIPOIDENTIFICADOR, IDENTIFICADOR, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_IDENTIFICADOR ON CINTA1 (IDENTIFICADOR, "
                           "ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_GRADOESCOLARIDAD ON CINTA1 "
                           "(GRADOESCOLARIDAD, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_MUNACI ON CINTA1 (MUNACI, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_PROVINCIA ON CINTA1 (PROVINCIA, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_CODNAC ON CINTA1 (CODNAC, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_FENACI ON CINTA1 (FENACI, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_SEXO ON CINTA1 (SEXO, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_DOMICILIO1 ON CINTA1 (DOMICILIO1, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_PSVIA ON CINTA1 (PSVIA, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_ENT ON CINTA1 (ENT, NUCL, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_NENT ON CINTA1 (NENT, NUCL, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_NUCL ON CINTA1 (NUCL, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_NNUCL ON CINTA1 (NNUCL, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_NIE ON CINTA1 (NIE, ORDENCARGA)"),
            QStringLiteral("CREATE INDEX IX_CINTA1_O_NIA ON CINTA1 (NIA, ORDENCARGA)")};
}

QStringList indicesListasAnteriores()
{
    return {QStringLiteral("IX_CINTA1_APELLIDOS"), QStringLiteral("IX_CINTA1_IDENTIFICADOR"),
            QStringLiteral("IX_CINTA1_NIE"), QStringLiteral("IX_CINTA1_NIA"),
            QStringLiteral("IX_CINTA1_FENACI")};
}

QStringList nombresIndicesListas()
{
    static const QRegularExpression nombre(QStringLiteral("^CREATE INDEX (\\w+) "));
    QStringList nombres;
    for (const QString& ddl : indicesListas())
        nombres << nombre.match(ddl).captured(1);
    return nombres;
}

QStringList tablasEsquema()
{
    return {QStringLiteral("CENSO"),    QStringLiteral("MARCAS"),    QStringLiteral("MESAS"),     QStringLiteral("MIEMBROS"),
            QStringLiteral("RESULT"),   QStringLiteral("RESULTBCK"), QStringLiteral("INC"),
            QStringLiteral("USUARIO"),  QStringLiteral("MUNICIPI"),  QStringLiteral("CINTA1")};
}

} // namespace store
