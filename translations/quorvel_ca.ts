<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca" sourcelanguage="es_ES">
<context>
    <name>AsisWord</name>
    <message>
        <source>Documento Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asistente MS-Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asistente diseño de modelos (MS-Word)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentos Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Este asistente le guiará en la apretura de un documento existente o en</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la creación de uno nuevo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Opciones  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abrir un documento existente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crear un nuevo documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creación del documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cuando pulse el botón &lt;Terminar&gt;, se abrirá MS-Word con un nuevo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>documento en  blanco del tipo plantilla (*.dot).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indique un nombre descriptivo del documento que va a ser creado, con</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un máximo de 255 caracteres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre del nuevo documento MS-Word &apos;97</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elija un documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Previo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Siguiente &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Terminar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página 1/3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página 1/2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página 2/2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debe indicar el nombre del documento Word.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL DOCUMENTO INDICADO YA EXISTE<byte value="xd"/><byte value="xd"/>     ¿ Desea sobreescribir el archivo ?<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existe la plantilla para la creación de nuevos documentos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El documento Word no pudo ser creado.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Busperso</name>
    <message>
        <source>Búsqueda de personas en el fichero Sorteo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Busperso1</name>
    <message>
        <source>Búsqueda de Electores en el fichero de exposicón de listas</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CampoFecha</name>
    <message>
        <source>Fecha no válida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» no es una fecha válida.<byte value="xd"/><byte value="xd"/>Escriba la fecha como dd/mm/aaaa o ddmmaaaa (por ejemplo 23/05/2027 o 23052027) o elíjala en el calendario.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CargaCenso</name>
    <message>
        <source>Carga ficheros sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error carga ficheros sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>longitud %1 no válida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debe indicar el fichero de carga de datos para la realización del sorteo.<byte value="xd"/>
El formato debe ser el denominado &lt;841 CER / 867 CER+CERE&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cargar fichero realización sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCIÓN, tenga en cuenta que los sorteos que pueda haber ya realizado en cargas anteriores<byte value="xd"/>*** SERÁN ELIMINADOS ***<byte value="xd"/><byte value="xd"/>SI TODAVÍA NO HA HECHO LA CARGA DEL FICHERO NECESARIO PARA LA REALIZACIÓN DEL SORTEO.<byte value="xd"/><byte value="xd"/>¿ DESEA HACER AHORA LA CARGA DEL FICHERO ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repite el elector de la línea %1 (el mismo NIE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>repite el elector de la línea %1 (el mismo documento de identidad y la misma fecha de nacimiento)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>carga interrumpida al cerrar el programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el fichero no tiene registros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO SE HA CAMBIADO NADA: EL CENSO Y LOS SORTEOS ANTERIORES SE CONSERVAN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>ELECTORES QUE NO PODRÁN SER SORTEADOS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 SIN FECHA DE NACIMIENTO VÁLIDA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 CON FECHA DE NACIMIENTO POSTERIOR A HOY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 CON CARACTERES DE CONTROL EN DISTRITO, SECCIÓN, MESA O GRADO DE ESCOLARIDAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>ATENCIÓN: NO SE PUDIERON RECONSTRUIR LOS ÍNDICES DEL CENSO (%1). CIERRE EL PROGRAMA Y VUELVA A ABRIRLO PARA QUE SE RECONSTRUYAN ANTES DE SORTEAR.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LÍNEA %1 (%2 CARACTERES)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL PROCESO DE CARGA DE FICHEROS DEL SORTEO HA FINALIZADO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCION, EL FICHERO </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> NO PUEDE SER CARGADO POR NO TENER LA LONGITUD ESPERADA.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SI EL FICHERO ESTA COMPRIMIDO, ANTES DE CARGARLO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEBE DESCOMPRIMIRLO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL FICHERO NO CONTIENE REGISTROS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR DE CARGA EN EL FICHERO </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> DEL SORTEO</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CargaListas</name>
    <message>
        <source>Carga EXPOSICION LISTAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL FICHERO DE EXPOSICION LISTAS INDICADO NO EXISTE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿ Desea cargar el fichero de EXPOSICION LISTAS ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>línea en blanco seguida de registros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>línea de %1 caracteres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>línea %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el fichero no contiene ningún registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>carga interrumpida al cerrar el programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>NO SE HA CARGADO NINGÚN REGISTRO: LA LISTA QUE HABÍA CARGADA SIGUE COMO ESTABA.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL PROCESO DE CARGA HA FINALIZADO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>ATENCIÓN: NO SE PUDIERON RECONSTRUIR LOS ÍNDICES DE LA LISTA (%1). CIERRE EL PROGRAMA Y VUELVA A ABRIRLO PARA QUE SE RECONSTRUYAN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>LA LÍNEA %1 ESTÁ EN BLANCO Y LE SIGUEN REGISTROS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>LA LÍNEA %1 TIENE %2 CARACTERES.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error carga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCION, EL FICHERO NO PUEDE SER CARGADO POR<byte value="xd"/>NO TENER LA LONGITUD ESPERADA.<byte value="xd"/><byte value="xd"/>COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.<byte value="xd"/>SI EL FICHERO ESTA COMPRIMIDO, ANTES DE CARGARLO<byte value="xd"/>DEBE DESCOMPRIMIRLO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCION, EL FICHERO NO CONTIENE NINGÚN REGISTRO.<byte value="xd"/><byte value="xd"/>COMPRUEBE SI ESTA CARGANDO EL FICHERO CORRECTO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>ERROR EN LA LÍNEA %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR DE CARGA EN EL FICHERO EXPOSICION LISTAS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Cartas</name>
    <message>
        <source>No se pudo escribir el fichero de datos de la combinación.<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron preparar los datos de las cartas.<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogoBusqueda</name>
    <message>
        <source>Tipo de búsqueda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;1.- Apellidos y nombre  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;2.- Documento de identidad  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;3.- Fecha de nacimiento  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;4.- N.I.E.  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  &amp;5.- N.I.A. (Idtf. Ayto)  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;6. - Filtrar exclusiones </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Procesar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apellido 1º</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apellid&amp;o 2º</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contenido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exacto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha nacimiento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Número Idtf. Electoral - N.I.E.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.I.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostrar en pantalla sólo los electores excluidos del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atención</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existen personas que cumplan la consulta solicitada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogoFicheros</name>
    <message>
        <source>Carpeta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Documentos</name>
    <message>
        <source>Atención</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existen personas que cumplan las condiciones indicadas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El documento MS-Word indicado no existe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FicheroFusion</name>
    <message>
        <source>El fichero de datos %1 no está abierto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escritura del fichero de datos interrumpida al cerrar el programa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo borrar la tabla temporal %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneradorCenso</name>
    <message>
        <source>El número de electores debe ser 1 o más.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El número de mesas debe estar entre 1 y el de electores.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImprInd</name>
    <message>
        <source>Impresión individual de notificaciones y cartas personalizadas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modelo de notificación o carta personalizada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir plantilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reclamación al censo electoral</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImpresionCartas</name>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparando </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> cartas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se han enviado a la impresora %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se han preparado %1.<byte value="xd"/>LibreOffice Writer las muestra para revisarlas e imprimirlas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>%1 de ellas no se han podido preparar (vea los mensajes anteriores).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se han escrito </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (1 página)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (%1 páginas)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>en </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImpresionInforme</name>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar como PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documentos PDF (*.pdf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrumpir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Página %1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparando el informe ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparando el informe de </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> personas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer las personas del informe:<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede escribir el fichero %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimiendo %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresión interrumpida: se han enviado %1 páginas de %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardando %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se ha guardado el documento en<byte value="xd"/>%1 (%2 páginas).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InformeMesas</name>
    <message>
        <source>No se ha podido empezar la impresión del informe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido pasar a la página %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido guardar el PDF &quot;%1&quot;:<byte value="xd"/>%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrumpido por el usuario.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LectorFicheroFusion</name>
    <message>
        <source>No se puede leer el fichero de datos %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El fichero de datos %1 no tiene cabecera.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LibreOffice</name>
    <message>
        <source>No se encuentra LibreOffice, el procesador de textos con el que se preparan las cartas.<byte value="xd"/>Instálelo (paquetes libreoffice-writer y libreoffice-calc) y vuelva a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta temporal de LibreOffice: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo iniciar LibreOffice (%1): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice no pudo convertir %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo iniciar LibreOffice Writer (%1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mesas</name>
    <message>
        <source>%1 presidentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 suplentes por presidente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 vocales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 suplentes por vocal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La mesa %1-%2-%3 ya no está en la lista de mesas (otro puesto la ha cambiado o se ha vuelto a cargar el censo).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModeloCenso</name>
    <message>
        <source> (documento %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incluir elector en el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿¿ Está seguro que debe incluir a éste elector del sorteo elctoral ??</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluir elector del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿¿ Está seguro que debe excluir a éste elector del sorteo elctoral ??</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NavegadorRegistros</name>
    <message>
        <source>Ir al primer registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retroceder 10 registrtos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registro previo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registro siguiente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avanzar 10 registros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir al último registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primer registro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retroceder 10 registros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registro anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Último registro</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoSorteables</name>
    <message>
        <source>SIN FECHA DE NACIMIENTO VÁLIDA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CON FECHA DE NACIMIENTO POSTERIOR A HOY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CON CARACTERES DE CONTROL EN DISTRITO, SECCIÓN, MESA O GRADO DE ESCOLARIDAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXCLUIDO DEL SORTEO</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaginaCenso</name>
    <message>
        <source>FICHERO CARGA DE DATOS DEL SORTEO - Formato denominado &quot;841 CER / 867 CER+CERE&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carga del fichero de censo para realizar el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escriba la ruta del fichero o elíjalo con «...»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Iniciar carga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciar la carga del fichero del Censo Electoral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 regs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incluir/Excluir elector <byte value="xd"/>
del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Buscar electores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bucar personas en fichero del Sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No sorteables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ver los electores que no podrán ser sorteados y por qué</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir &amp;modelo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostrar to&amp;dos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitar la búsqueda y ver todo el censo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electores del censo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Vista general </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Datos personales </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Datos de la mesa </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.I.E.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N.I.A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Intención voto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo fichero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apellido primero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apellido segundo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nº documento identidad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sexo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F. nacimiento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grado escolaridad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Municipio nacimiento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Nacionalidad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domicilio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cód. postal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(*) Sólo en fichero CERE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orden listas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Local electoral / Local electoral-idioma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Información adicional de la mesa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dirección de la mesa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entidad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir plantilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todos los archivos *.* (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivos de texto *.txt (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Cargando fichero sorteo ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espere a que termine la carga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sorteable: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incluir elector en el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excluir elector del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> regs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regs: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electores no sorteables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO SE HAN PODIDO LEER LOS ELECTORES DEL CENSO.<byte value="xd"/><byte value="xd"/>Detalle técnico: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TODOS LOS ELECTORES DEL CENSO PUEDEN SER SORTEADOS.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaginaImpresos</name>
    <message>
        <source> MODELOS     (** Envíe una muestra de los modelos oficiales a su Junta Electoral para su aprobación **)    </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;N.2&gt; Comunicación de la Composición de las Mesas a los Jueces de Paz y Junta Electoral de Zona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;N.1a y N.1b&gt; Nombramiento y Citación de Miembros de Mesa / Acuse de recibo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;N.1c y N.1d&gt; Comunicación Datos Identificación al Juez de Paz o 1ª Instancia / Comunic.Datos Idtf. (copia)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Otros modelos personalizados (no oficiales)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;C-7.3&gt; Constitución de las Mesas Electorales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elija un modelo personalizado (no oficial)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir plantilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Salida por </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vista previa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desde distrito</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desde sección</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Filtro por </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presidentes, vocales y suplentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presidentes y suplentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vocales y suplentes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir solo las sustituciones realizadas entre el día</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Imprimir el modelo indicado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresión de notificaciones  y
cartas personalizadas del
elector en el que esté siuado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaginaListas</name>
    <message>
        <source>Elegir fichero para carga de exposición listas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escriba la ruta del fichero o elíjalo con «...»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cargar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iniciar la carga del fichero del Censo Electoral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Buscar de electores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bucar personas en el fichero<byte value="xd"/>
de listas electorales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mostrar to&amp;dos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitar la búsqueda y ver toda la lista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir &amp;reclamación al censo u otros modelos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impresión de cartas personalizadas del elector en que esté situado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Electores de la exposición de listas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Vista general  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Detalle  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir plantilla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Todos los archivos *.* (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivos de texto *.txt (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Cargando fichero exposición listas ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espere a que termine la carga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regs: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaginaMesas</name>
    <message>
        <source>Antes de continuar, compruebe que las mesas obtenidas en la carga del fichero de su municipio sean las correctas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Guardar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar modificaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xportar a excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 MESAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesas electorales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> MESAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar cambios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El valor de %1 está fuera de su rango.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Mesa %1-%2-%3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Los números de miembros no son los habituales (cada mesa tiene un presidente y dos vocales, cada uno con dos suplentes):<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>¿ Desea guardarlos así ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido guardar los cambios de la mesa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambios de la mesa guardados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LA MESA HA SIDO MODIFICADA. ¿ Desea guardar los cambios ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido exportar la lista de mesas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista de mesas exportada a %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlantillaOdf</name>
    <message>
        <source>el documento está dañado (XML no válido en la línea %1: %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no es un documento de texto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el documento no tiene cuerpo de texto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el documento está dañado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el documento está vacío</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un campo de combinación está dañado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un campo de combinación no tiene nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la cabecera o el pie usan campos de combinación y la carta no tiene ningún párrafo de texto fuera de los marcos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plantillas</name>
    <message>
        <source>Documento OpenDocument plano</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plantilla OpenDocument plana</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento OpenDocument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plantilla OpenDocument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento de Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plantilla de Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento de MS-Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plantilla de MS-Word</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plantillas (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServicioMensajesQt</name>
    <message>
        <source>&amp;Sí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TVGC</name>
    <message>
        <source>, o pulse Interrumpir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrumpir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espere a que termine el proceso en curso</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TVRBPrev</name>
    <message>
        <source>Vista Previa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustar a la página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustar al ancho de página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamaño 100 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primera página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>página siguiente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ultima página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrumpir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interrumpir el listado en curso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir a la página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamaño de visualización</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ampliar / reducir el tamaño de visualización</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar como PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer las personas del informe:<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El informe está incompleto: no se pudieron leer todas las personas.<byte value="xd"/>Un informe incompleto no se puede %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El informe está incompleto: se interrumpió su preparación y le faltan páginas (y la copia para el juez).<byte value="xd"/>Para %1 hay que terminarlo antes. ¿Desea terminarlo ahora?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TablaFusion</name>
    <message>
        <source>La selección no tiene la columna %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El carácter %1 de la columna %2 no cabe en el juego de caracteres de la tabla.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre de tabla temporal no válido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron guardar las filas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La selección de personas no está abierta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo preparar la tabla de fusión</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron guardar las filas %1 a %2 de la tabla de fusión: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparación de las cartas interrumpida al cerrar el programa.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TmsWordMerge</name>
    <message>
        <source>El documento Word &quot;%1&quot; o el fichero resultante de la fusión &quot;%2&quot; no se encuentra o está dañado. NO SE PUEDE PROCESAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede leer el fichero %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataSource no especificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DataSource necesita especificar un dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debe especificar un Documento Word válido para crear el nuevo documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichero de fusión no especificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo escribir el fichero de datos de la combinación.<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se encuentra el documento Word a fusionar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La plantilla «%1» está dañada o no es lo que su nombre dice: no es un documento de texto de Word ni de OpenDocument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo preparar la plantilla %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice no ha podido abrir la plantilla «%1»: puede estar dañada o no ser un documento de texto (Word u OpenDocument).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La plantilla %1 usa campos de combinación que no existen en los datos: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La plantilla %1 está en blanco: cada carta sería una página sin nada escrito. Escriba antes la carta en ella con el «Asistente cartas», o elija otra plantilla.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo crear la carpeta temporal privada de las cartas en %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede escribir %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se ha interrumpido la preparación de las cartas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha indicado el fichero de las cartas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El fichero de las cartas debe terminar en .pdf, .odt o .fodt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron preparar las cartas.<byte value="xd"/>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice no ha podido escribir las cartas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se encuentra el programa de impresión lp (CUPS). Instale el paquete cups-client.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La impresora no aceptó las %1 cartas.<byte value="xd"/>%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron escribir las cartas en %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay cartas que preparar: el fichero de datos no tiene filas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron preparar las cartas.<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LibreOffice no ha podido convertir las cartas en PDF.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron unir las cartas en un PDF (pdfunite): %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisorInforme</name>
    <message>
        <source>Generando el informe: %1 páginas preparadas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listado interrumpido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (listado interrumpido)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VisorPdf</name>
    <message>
        <source>&amp;Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir el documento (Ctrl+P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primera página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ir a la página ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página siguiente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Última página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustar a la página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajustar al ancho de página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamaño 100 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reducir (Ctrl+-)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ampliar (Ctrl++)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tamaño de visualización</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede escribir el fichero %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido imprimir «%1»: se han enviado %2 de %3 páginas.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
