<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca" sourcelanguage="es_ES">
<context>
    <name>cli</name>
    <message>
        <source>registros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique el sorteo con --sorteo N (1 principal, 2 o 3 reserva).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--distritos: se espera D1-D2 con distritos de 0 a 99.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--secciones: se espera S1-S2 con secciones de hasta 4 caracteres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--cargos: se espera todos, P o V.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sustituciones: se espera dd/mm/aaaa-dd/mm/aaaa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -&gt; Sí (--si)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> -&gt; No: no hay un terminal donde preguntar (--si responde Sí)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de sorteo no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acta-sorteo N --salida FICHERO.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta --salida FICHERO.pdf. Uso: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existe el sorteo nº %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo nº %1 no tiene registro de su ejecución (se hizo con una versión del programa que no lo guardaba): no se puede extender su acta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo nº %1 no existe: su última ejecución fue nula; se ha escrito el acta de esa ejecución.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe en PDF el acta de la ejecución que hizo el sorteo N (censo, requisitos, resultado, huellas y firmas), o la de la ejecución nula que lo intentó por última vez; sale con 2 si no existe el sorteo N ni una ejecución nula de él.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Argumento no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteos borrados: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borra todos los sorteos realizados, sus incidencias y las copias de sustitución.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: cargar-censo [--progreso] FICHERO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 registros cargados en %2 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carga el fichero del censo del sorteo (841 CER / 867 CER+CERE) en CINTA y rehace las mesas, todo o nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: cargar-listas [--progreso] FICHERO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 registros cargados en %2 s%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (fichero en UTF-8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carga el fichero de exposición de listas en CINTA1 (todo o nada).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta el nombre del fichero que se va a escribir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Los valores de --electores, --mesas y --semilla deben ser números enteros positivos, y no puede haber más mesas que electores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Censo de ejemplo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 electores en %2 mesas: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe un fichero de censo inventado, en el formato real, para probar el programa (por defecto 3000 electores, unos 750 por mesa).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique la plantilla con --plantilla NOMBRE y las cartas con --salida F.pdf|F.odt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--salida: las cartas se escriben en un fichero .pdf o .odt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cartas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cartas escritas en %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Combina una plantilla de WTextos con los miembros del sorteo que cumplen los filtros y escribe las cartas, una por página.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La clave no se admite en la línea de órdenes (otros usuarios podrían verla): use --clave-stdin y escríbala en la entrada estándar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha recibido ninguna clave de acceso por la entrada estándar: escriba una clave de 1 a %1 caracteres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La base de datos %1 ya existe; no se ha modificado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base de datos creada: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crea la carpeta, MESAS.FDB con sus tablas y datos, la carpeta WTextos con las plantillas y el manual. Con --clave-stdin lee la clave de acceso de la entrada estándar; sin ella, la clave es SORTEO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>diligencia N --salida FICHERO.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de cambio no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existe la sustitución ni la recuperación nº %1 (los números son los que lista «verificar-sorteo»).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe en PDF la diligencia de la sustitución o recuperación nº N (el número que lista verificar-sorteo): mesa, puesto, quién sale y quién entra, fecha y hora, huella de la cadena y firmas; sale con 2 si no existe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe la lista de mesas en formato SYLK (por defecto &lt;carpeta&gt;/MESAS.XLS) y muestra su ruta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: exportar-sorteo N [--salida FICHERO]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporta los resultados del sorteo N a una hoja de cálculo SYLK (por omisión SORTEO_NUM..._Fechahoraexport_....xls en la carpeta) y escribe su ruta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique el fichero de datos con --salida FICHERO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichero de fusión escrito: %1 (%2 personas)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe el fichero de datos de la combinación de correspondencia para los miembros del sorteo que cumplen los filtros.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique el modelo con --modelo N2 o --modelo C73.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique el fichero PDF con --salida FICHERO.pdf.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existe el sorteo %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe escrito: %1 (%2 páginas, %3 personas)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escribe en PDF la comunicación de la composición de las mesas (N2) o la constitución de las mesas (C73) de los miembros que cumplen los filtros.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los miembros del sorteo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: notificaciones --sorteo N [--estado E] [--distrito D] [--seccion S] [--mesa M] [--resumen] --salida FICHERO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estado no válido: %1. Los estados son %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El resumen por distrito se escribe en PDF: dé un fichero .pdf en --salida.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2 miembros)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede leer el fichero %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no es un fichero normal: indique el fichero con los números de elector.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El fichero %1 es demasiado grande (%2 MB) para una lista de números de elector.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Línea %1 del fichero %2: tiene más de %3 caracteres; cada línea es un número de elector o un documento.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: notificar --sorteo N --fichero FICHERO [--fecha dd/mm/aaaa]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha no válida: %1 (escríbala dd/mm/aaaa).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha anotado ningún acuse: el fichero tiene %1 línea(s) no válida(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El fichero %1 no nombra a ningún miembro.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 acuses de recibo anotados con fecha %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El seguimiento de las notificaciones del sorteo N: a una hoja SYLK, o a PDF (.pdf: una lista por mesa con columna para la firma; con --resumen, el resumen por distrito). E: &quot;sin notificar&quot;, &quot;notificado sin acuse&quot;, &quot;excusa pendiente&quot;, &quot;excusa aceptada sin sustituir&quot;, &quot;completo&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anota los acuses de recibo de los miembros del sorteo N cuyos números de elector (o documentos) tiene el fichero, uno por línea; fecha por omisión hoy. Todo o nada: una línea no válida no anota ninguno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: reproducir-sorteo N --censo FICHERO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repite el sorteo N, hecho con números del sorteo público, a partir del fichero del censo y de lo que consta en su acta, y lo compara puesto a puesto con la base de datos: sale con 0 si coincide, 1 con el primer puesto distinto, 2 si el sorteo no se hizo con números públicos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Números del sorteo público (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SORTEO NO VALIDO: %1 incidencias.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SORTEO Nº %1 - %2: %3 miembros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copia de seguridad: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo hacer la copia de seguridad en %1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realiza el sorteo principal y los de reserva pendientes, con su copia de seguridad; con --publico, con los números sacados en la sesión pública (una vez por cada origen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El elector %1 no es miembro del sorteo principal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número de orden de carga no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: sustituir ORDENCARGA [--por ORDENCARGA]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay elector de reserva para ese puesto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: recuperar ORDENCARGA --de ORDENCARGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El elector %1 no tiene copia para ese puesto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustituye a un miembro del sorteo principal por un elector de reserva.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Devuelve un puesto del sorteo principal al elector que lo tenía.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: verificar-sorteo N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Huella del acta: %1
Huella de la base de datos: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comprueba que el sorteo N de la base de datos es el de su acta (las sustituciones y recuperaciones registradas no cuentan como cambios, y se listan con su huella) y que la cadena de registros del acta está completa: sale con 0 si coincide, 1 si difiere o la cadena está rota, 2 si no existe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>quorvel-cli: %1: %2 % (%3 de %4 %5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: quorvel-cli %1 ORDEN [OPCIONES] [ARGUMENTOS]
     quorvel-cli --version | --help | ayuda [ORDEN]

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carpeta del programa: --carpeta, si no QUORVEL_CARPETA, si no ~/Quorvel. Las preguntas se hacen en el terminal; sin terminal se responden No, salvo con --si, que las responde Sí. --opcion=valor es lo mismo que --opcion valor, y -- termina las opciones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Órdenes:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salida: 0 correcto, 1 la operación falló, 2 rechazada sin cambiar nada, 3 sorteo guardado sin su copia de seguridad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uso: quorvel-cli %1 %2 %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: Opción desconocida: %2%3 (quorvel-cli %1 --help dice cuáles admite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 no lleva valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: Falta el valor de %2 (%2 %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: Falta el valor de --carpeta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opción desconocida: %1%2 (quorvel-cli --help las lista)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta el valor de --carpeta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orden desconocida: %1 (quorvel-cli --help las lista)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
