<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eu" sourcelanguage="es_ES">
<context>
    <name>Acceso</name>
    <message>
        <source> Clave de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventana de Acceso a la Aplicación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elección Miembros de Mesas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clave secreta de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Clave de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clave de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido comprobar la clave de acceso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usuario no autorizado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numerosos intentos. ACCESO DENEGADO</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AccionesActa</name>
    <message>
        <source>Acta del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verificar sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elija antes un sorteo realizado.</source>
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
        <source>Acta del sorteo generada:<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Se muestra ahora en el visor del programa: imprímala con su botón «Imprimir» para su firma por el Alcalde y el Secretario.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diligencia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existe la sustitución ni la recuperación nº %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diligencia generada:<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La sustitución está hecha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La recuperación está hecha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Su diligencia lleva el nº %2, el mismo con que la lista «Verificar sorteo».<byte value="xd"/><byte value="xd"/>¿ Desea generar ahora su diligencia para imprimirla y firmarla ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AcercaDe</name>
    <message>
        <source>Acerca de ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2

Base de datos: %3
Sistema: %4
Qt %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvel %1 bits - BD %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quorvel - Versión </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Acta</name>
    <message>
        <source>No se pudo numerar el registro del acta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La columna %1 no es de un tipo que el registro del acta sepa leer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActaSorteo</name>
    <message>
        <source>No se pudo escribir el acta en %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no es un fichero normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede preparar el documento PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede añadir una página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se pudo terminar el documento PDF</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActualizacionConAviso</name>
    <message>
        <source>Actualizando la base de datos…
%1…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espere a que termine la actualización de la base de datos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Actualizando la base de datos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <name>BloqueoEscritura</name>
    <message>
        <source>Se está realizando otra operación que modifica los datos en otro puesto.<byte value="xd"/>No se ha cambiado nada: espere a que termine y vuelva a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se está realizando %1 en %2.<byte value="xd"/>No se ha cambiado nada: espere a que termine y vuelva a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>otro puesto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede crear la tabla de bloqueo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede preparar la tabla de bloqueo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La tabla de bloqueo no tiene su fila.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se tiene el bloqueo de escritura.</source>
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
    <name>CadenaActa</name>
    <message>
        <source>El registro nº %1 no puede ir tras el registro nº %2 de la cadena del acta: otro programa ha registrado a la vez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No está el registro nº %1 del cambio.</source>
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
    <name>CargaMasiva</name>
    <message>
        <source>La carga masiva no puede escribir ese dato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La carga masiva no tiene conexión abierta.</source>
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
    <name>Clave</name>
    <message>
        <source>Modificar clave de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aceptar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Intorduza la clave actual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clave acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirme la clave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido consultar o guardar la clave de acceso. La clave no ha cambiado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clave no válida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debe introducir la clave y confirmación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La clave y confirmación introducida no coincide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La clave de acceso está vacía: escriba una clave de 1 a %1 caracteres.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La clave de acceso tiene %1 caracteres; admite como máximo %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La clave de acceso tiene un carácter de control (código %1) en la posición %2, que no se puede escribir al entrar en el programa: use solo letras, cifras y signos.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Codigos</name>
    <message>
        <source>«%1» no es un código de municipio de cinco cifras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» no es un valor entero válido (código de municipio «%2»)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El valor &lt;hasta&gt; debe ser mayor o igual al valor &lt;desde&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor máximo 31 días</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor máximo 12 meses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor no válido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor no válido. Debe indicar algún contenido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ya existe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Conexion</name>
    <message>
        <source>No se puede leer el usuario y la contraseña del servidor de base de datos en %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el fichero no existe. Créelo con las líneas &quot;usuario=...&quot; y &quot;clave=...&quot;, legible solo por usted (chmod 600).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no es un fichero.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el fichero no es suyo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>otros usuarios pueden leerlo o cambiarlo; quíteles el permiso (chmod 600).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>le falta la línea &quot;clave=...&quot; o &quot;usuario=...&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede crear %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no es una carpeta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la carpeta %1 es de otro usuario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede proteger %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la base de datos está abierta por otro programa. Cierre el otro programa y vuelva a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el fichero de la base de datos no existe o no se puede leer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el usuario o la contraseña de la base de datos no son válidos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede contactar con el servidor de base de datos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la carpeta de bloqueos del motor no es segura: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error de la base de datos.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede abrir la base de datos %1: %2<byte value="xd"/><byte value="xd"/>Mensaje del controlador: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede abrir la base de datos %1: la base de datos está abierta por otro programa (se está haciendo la copia de seguridad de un sorteo). Espere a que termine y vuelva a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede reservar la base de datos %1 para la copia: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No queda espacio en el disco de la base de datos %1: quedan %2 MB libres y la carga necesita al menos %3 MB. Libere espacio y vuelva a intentarlo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede abrir la base de datos: falta el controlador de Firebird de Qt (paquete libqt6sql6-ibase).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron crear los índices del censo en la base de datos %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudieron reconstruir los índices de la base de datos %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>del censo y de las listas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>del censo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>de las listas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo pasar la base de datos al juego de caracteres WIN1252.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConsultaVista</name>
    <message>
        <source>Consulta de la vista no reconocida: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Contabilidad</name>
    <message>
        <source>Principal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Principal </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Reserva </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borrado de sorteos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿ ESTA SEGURO QUE DESEA BORRAR TODOS LOS<byte value="xd"/>   SORTEOS REALIZADOS ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>** CONFIRME NUEVAMENTE **<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL SORTEO NO TIENE VALIDEZ. Se han producido incidencias.<byte value="xd"/>¡¡ Corrija las incidencias y repita el Sorteo. !!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han producido incidencias durante la realización de los sorteos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlAcceso</name>
    <message>
        <source>La clave de acceso ha cambiado mientras se guardaba; no se ha modificado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La base de datos no tiene guardada ninguna clave de acceso (%1): ninguna clave puede ser válida.<byte value="xd"/>Restaure la base de datos de una copia de seguridad o pida al responsable informático que guarde de nuevo la clave.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la clave de la tabla USUARIO está en blanco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la tabla USUARIO no tiene ninguna fila</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopiaSeguridad</name>
    <message>
        <source>No se puede leer %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede crear la copia de %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No queda espacio en el disco para escribir la copia de %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede escribir la copia de %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copia de %1 interrumpida: el programa ha recibido la orden de terminar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ha cambiado durante la copia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede poner la copia en %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede asegurar la copia en %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopiaServidor</name>
    <message>
        <source>La base de datos %1 no está en un servidor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreaBase</name>
    <message>
        <source>No se puede crear la base de datos %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error al crear la base de datos: %1<byte value="xd"/>%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay espacio suficiente en el disco para crear la base de datos en %1 (quedan %2 KB libres). Libere espacio y vuelva a intentarlo.<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Falta la lista de municipios del programa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La base de datos %1 ya existe; no se ha modificado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede crear la carpeta %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede calcular la clave de acceso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede dar nombre a la base de datos %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatosGenerales</name>
    <message>
        <source>NO HA CUMPLIMENTADO ALGUNO/S DE LOS SIGUIENTES DATOS:<byte value="xd"/><byte value="xd"/>- Fecha de las elecciones<byte value="xd"/>- Fecha y hora del sorteo<byte value="xd"/>- Junta Electoral de ...<byte value="xd"/>- Tipo de elecciones<byte value="xd"/>- Titulación de presidentes y vocales<byte value="xd"/>- Mesas Electorales</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogoAnotacion</name>
    <message>
        <source>Notificados hoy por …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acuse de recibo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excusa presentada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decisión de la Junta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miembros:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forma:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agente:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Motivo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Renuncia por edad (%1 años o más)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aceptada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rechazada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excusa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Anotar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escriba la fecha.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escriba el nombre del agente que entregó las notificaciones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escriba el motivo de la excusa.</source>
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
    <name>DialogoNumerosPublicos</name>
    <message>
        <source>Números del sorteo público</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Escriba los números sacados en la sesión pública, una línea por cada origen, tal como se anuncian; por ejemplo:
    Bolas del bombo: 3 7 1 9 0 4
    Lotería Nacional del 02/05/2027, primer premio 48213
Hacen falta al menos %1 cifras en total. El sorteo usará la forma canónica que se muestra debajo (método %2), que constará en el acta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forma canónica que usará el sorteo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmar y sortear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Línea %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(sin cifras: no cuenta)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(ningún número todavía)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cifras: %1 (mínimo %2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogos</name>
    <message>
        <source>Imprimir</source>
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
    <name>Escritura</name>
    <message>
        <source>La base de datos ha rechazado la operación sin dar el motivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>(Tampoco se pudo deshacer: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: la base de datos no ha dado el motivo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La transacción ya está abierta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La conexión con la base de datos no está abierta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La operación en curso ya ha fallado y se va a deshacer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede empezar la transacción</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo ejecutar la sentencia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La operación se ha intentado fuera de su transacción.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Una parte de la operación ha fallado: no se ha guardado nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay transacción que confirmar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo confirmar la transacción</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La operación no se ha podido completar; no se ha guardado nada.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Fechas</name>
    <message>
        <source>CONFIGURACION FORMATO FECHA DEL SISTEMA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¡¡ ATENCION !!<byte value="xd"/><byte value="xd"/>El formato de FECHA de WINDOWS no está correctamente configurada.<byte value="xd"/>Compruebe en la carpeta &lt;INICIO - CONFIGURACION - PANEL DE CONTROL - CONFIGURACION REGIONAL&gt; que el formato de fecha sea:<byte value="xd"/><byte value="xd"/>dd/MM/aaaa</source>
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
    <name>FicheroTexto</name>
    <message>
        <source>la línea no está en UTF-8 como el resto del fichero (el fichero mezcla codificaciones de caracteres)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contiene el carácter «%1» (U+%2), que la base de datos no puede guardar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la línea pasa de %1 caracteres sin un fin de línea: no es un fichero de registros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el fichero ha cambiado mientras se leía (otro programa lo está escribiendo, acortando o copiando): no se ha cargado nada. Cárguelo cuando esté completo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lectura interrumpida al cerrar el programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contiene el byte 0x%1, que no es ningún carácter en Windows-1252 y la base de datos no puede guardar</source>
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
    <name>HuellaSorteo</name>
    <message>
        <source>La columna %1 de RESULT no es de un tipo que el registro del sorteo sepa leer.</source>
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
    <name>JuegoCaracteres</name>
    <message>
        <source>No se pudo pasar la base de datos al juego de caracteres WIN1252 (paso %1 de 3); no se ha cambiado nada de ese paso: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La base de datos está a medio pasar a WIN1252 y aún tiene columnas ISO8859_1: no se toca.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El paso a WIN1252 de la base de datos se interrumpió tras el paso %1 de 3, que quedó guardado; los demás se harán la próxima vez que se abra.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>buscando los nombres con letras de Windows-1252</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pasando las columnas de texto a WIN1252 y rehaciendo sus índices</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>preparando las columnas de texto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>guardando los nombres con letras de Windows-1252</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paso %1 de %2: %3</source>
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
    <name>ListadosSeguimiento</name>
    <message>
        <source>No se pudo escribir %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no es un fichero normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede preparar el documento PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se puede añadir una página</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay ningún miembro en la selección.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 — página %2 de %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no se pudo terminar el documento PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>error al escribir el fichero (%1); compruebe que hay espacio en el disco y que se puede escribir en la carpeta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cargo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apellidos y nombre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domicilio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firma del miembro y fecha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrega de notificaciones — Sorteo nº %1 — %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distrito %1   Sección %2   Mesa %3   %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agente: ______________________________</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notificaciones del sorteo nº %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distrito</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesas completas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesas sin presidente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miembros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fuera de plazo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resumen de notificaciones por distrito — Sorteo nº %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Situación a %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resumen por distrito del sorteo nº %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Mensajes</name>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Detalle técnico:<byte value="xd"/></source>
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
    <name>PaginaDatosGenerales</name>
    <message>
        <source>el lugar de la Junta Electoral de Zona, p. ej. Teruel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incluir C.E.R.E. en el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Guardar cambios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar modificaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Nº sorteos de reserva  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datos de la elección</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha de las elecciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha de realización del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hh:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Junta Electoral de</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circunscripción Electoral</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dirección</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fax</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teléfono</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email / url excusas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo de elecciones (Elecciones ...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo de elecciones largo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Juez de Paz, 1ª inst. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De (localidad)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requisitos de presidentes y vocales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desde edad &gt;=</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hasta edad &lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hasta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TITULACION PRESIDENTES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TITULACION VOCALES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Organismo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre del Organismo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C.postal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Municipio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre del Alcalde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nombre del Secretario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable para otros usos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calendario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hora no válida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» no es una hora válida.<byte value="xd"/><byte value="xd"/>Escriba la hora como hh:mm, de 00:00 a 23:59 (por ejemplo 09:30).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datos generales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los datos generales del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La fecha del sorteo (%1) es posterior a la de las elecciones (%2).<byte value="xd"/><byte value="xd"/>Corrija una de las dos fechas antes de guardar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido guardar los datos generales del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datos generales del sorteo guardados.</source>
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
    <name>PaginaIncidencias</name>
    <message>
        <source>&amp;Corregir los datos generales y repetir el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vuelve a la página 1 (Datos generales del sorteo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incidencias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer las incidencias del sorteo.</source>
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
    <message>
        <source>Dist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ss.</source>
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
        <source>Entidad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nucleo</source>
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
        <source>Tipo documento</source>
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
        <source>Municipio nacto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provincia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nacionalidad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domicilio / Pseudovía</source>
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
    <name>PaginaResultados</name>
    <message>
        <source>Imprimir &amp;modelo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ustituir elector por otro del sorteo de reserva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recuperar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xportar sorteo a excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;guimiento de notificaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resultados del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustituir el elector en el que esté<byte value="xd"/>
situado del sorteo principal por otro<byte value="xd"/>
elector de los sorteos de reservas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los resultados del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo nº %1 no tiene miembros: no hay nada que exportar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay ningún sorteo elegido: no hay nada que exportar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido exportar el sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivo excel generado: <byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seguimiento de notificaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo no tiene miembros: no hay nada que seguir.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PaginaSorteos</name>
    <message>
        <source> Elija una opción </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Realizar nuevo sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elegir un sorteo ya realizado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;INICIAR SORTEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Números del sorteo </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generador del sistema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Números del sorteo público</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo se hace con números sacados en la sesión pública (bolas, dados, un premio de lotería) y cualquiera puede repetirlo con el censo y el acta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Una vez inicie el sorteo, el proceso no puede ser interrumpido hasta que<byte value="xd"/>
aparezca en pantalla el aviso de &lt;Proceso finalizado&gt;.<byte value="xd"/>
<byte value="xd"/>
La duración dependerá del número de mesas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elija uno de los sorteos ya realizados, siendo a partir de ahora, el sorteo seleccionado el <byte value="xd"/>
activo de trabajo, para la emisión de impresos, etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Acta del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Genera en PDF el acta del sorteo elegido para su firma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ve&amp;rificar sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comprueba que el sorteo elegido es el mismo que el de su acta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Borrar todos los sorteos realizados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido leer la lista de sorteos realizados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borrado de sorteos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido borrar los sorteos realizados. No se ha borrado nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se han borrado todos los sorteos realizados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los datos generales del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Municipio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Junta Electoral de</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El acta del sorteo necesita estos datos de la página 1 (Datos generales del sorteo), que están en blanco:<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>Cumpliméntelos y guarde los cambios antes de iniciar el sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La fecha del sorteo indicada en datos generales (%1) no es la de hoy (%2).<byte value="xd"/><byte value="xd"/>Si realiza ahora el sorteo, los datos generales tomarán la fecha y la hora de hoy (%2, %3 horas), que harán constar el acta, las cartas y el seguimiento. Si la sesión pública es otro día, conteste No y realice el sorteo ese día.<byte value="xd"/><byte value="xd"/>¿ Desea realizar el sorteo ahora ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fecha del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido poner la fecha de hoy en los datos generales. No se ha sorteado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Sorteando ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espere a que termine el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> miembros</source>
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
    <name>PreparaCarpeta</name>
    <message>
        <source>No se puede crear la carpeta de datos %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recuperacion</name>
    <message>
        <source>Recuperar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCION:<byte value="xd"/><byte value="xd"/>ESTA OPCION SOLO DEBE SER UTILIZADA EN CASO DE HABER SUSTITUIDO<byte value="xd"/>ERRONEAMENTE UN ELECTOR POR OTRO DEL SORTEO DEL RESERVA.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO PUEDE RECUPERAR A ESTE ELECTOR PORQUE YA EXISTE EN EL SORTEO PRINCIPAL.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recuperaelector</name>
    <message>
        <source> Recuperar electores en su estado original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recuperar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los electores sustituidos.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistroActa</name>
    <message>
        <source>El puesto %1 no está en %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pueden leer los sorteos para el acta.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RejillaResultados</name>
    <message>
        <source>Miembros del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReparacionIndices</name>
    <message>
        <source>Reparando los índices %1…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReproduceSorteo</name>
    <message>
        <source>la línea %1 del fichero tiene %2 caracteres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>línea %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No existe el sorteo %1 con un acta en vigor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo %1 no se hizo con números del sorteo público sino con el generador del sistema: no se puede repetir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede leer el fichero del censo %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: en la base de datos está el elector de número de orden %2 y el método no da nadie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: el método da el elector de número de orden %2 y en la base de datos no hay nadie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: el método da el elector de número de orden %2 y en la base de datos está el %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coincide: los %1 puestos del sorteo %2 son los que da el método %3 con los números %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO coincide: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
La huella SHA-256 del fichero (%1) no es la del acta (%2): no es el fichero del censo del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Resultados</name>
    <message>
        <source>Principal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resultados ** SORTEO Nº </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> miembros</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se pudo leer el sorteo nº %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SalidaFichero</name>
    <message>
        <source>No queda espacio en el disco para escribir el fichero %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se puede escribir el fichero %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>escritura incompleta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No queda espacio en el disco.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Seguimiento</name>
    <message>
        <source>sin notificar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notificado sin acuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>excusa pendiente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>excusa aceptada sin sustituir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>completo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sustituido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>acuse de recibo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>excusa aceptada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>excusa rechazada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>en persona</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>por agente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>por correo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>falta la fecha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la fecha %1 es posterior a hoy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la fecha %1 es anterior al sorteo (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ya ha sido sustituido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ya consta como notificado el %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ya tiene el acuse de recibo del %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ya tiene una excusa pendiente de decisión</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ya tiene una excusa aceptada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no tiene ninguna excusa pendiente de decisión</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la decisión no puede ser anterior a la excusa (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no tiene ninguna excusa aceptada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>anotación desconocida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el censo no da su fecha de nacimiento, que la renuncia por edad necesita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tiene %1 años el %2: la renuncia por edad es de los electores de %3 años o más</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>una renuncia por edad no se rechaza: la Junta la acepta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El elector nº de carga %1 no es miembro del sorteo nº %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mesa sin presidente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>notificación fuera de plazo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>excusa fuera de plazo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>decisión de la Junta atrasada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Línea %1: «%2» no es el número de elector ni el documento de ningún miembro del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Línea %1: «%2» es de %3 miembros del sorteo; escriba el otro número.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La sustitución se anota al sustituir al elector.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay ningún miembro elegido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>… y %1 más.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha anotado nada (%1 de %2 miembros no admiten la %3):<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ya no es miembro del sorteo nº %2.</source>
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
    <name>Sorteo</name>
    <message>
        <source>Atención</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteo interrumpido al cerrar el programa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>** COD. A001 - SE HA PRODUCIDO UN ERROR. SORTEO NO VALIDO **</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (se ha borrado el fichero incompleto)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (si el servidor llegó a escribir el fichero %1, está incompleto: bórrelo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>copia no hecha: el programa ha recibido la orden de terminar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Haciendo copia seguridad de los sorteos ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCESO FINALIZADO.<byte value="xd"/>EL SERVIDOR HA HECHO UNA COPIA DE LOS RESULTADOS DE LOS SORTEOS EN EL FICHERO <byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCESO FINALIZADO.<byte value="xd"/>SE INTENTO REALIZAR SIN EXITO UNA COPIA DE SEGURIDAD CON<byte value="xd"/>LOS RESULTADOS DE LOS SORTEOS EN EL FICHERO DEL SERVIDOR </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. HAGA UNA COPIA ANTES DE CONTINUAR.<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCESO FINALIZADO.<byte value="xd"/>SE HA HECHO UNA COPIA DE LOS RESULTADOS DE LOS SORTEOS EN LA CARPETA <byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCESO FINALIZADO.<byte value="xd"/>SE INTENTO REALIZAR SIN EXITO UNA COPIA DE SEGURIDAD CON<byte value="xd"/>LOS RESULTADOS DE LOS SORTEOS EN LA CARPETA </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. HAGA UNA COPIA ANTES DE CONTINUAR. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nº sorteos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL Nº MAXIMO DE SORTEOS INDICADO EN DATOS GENERALES ES:<byte value="xd"/>
1 PRINCIPAL Y %1 DE RESERVA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carga fichero CENSO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cumplimente los apartados de MESAS ELECTORALES y REQUISITOS SORTEO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No consta la huella del fichero del censo cargado, y sin ella nadie podría repetir el sorteo con números públicos. Cargue de nuevo el fichero del censo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿ DESEA COMENZAR EL SORTEO ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Generando sorteo nº </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Preparando resultados sorteo nº </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Registrando el acta del sorteo ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Guardando el sorteo ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EL SORTEO NO HA PODIDO SER REALIZADO POR NO EXISTIR SUFICIENTES<byte value="xd"/>MIEMBROS QUE CUMPLAN LOS REQUISITOS DE PRESIDENTES O VOCALES<byte value="xd"/>EN UNA O VARIAS DE LAS MESAS.<byte value="xd"/><byte value="xd"/>A continuación se muestran las incidencias detectadas...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/><byte value="xd"/>EL SORTEO NO SE HA REALIZADO: la base de datos queda como estaba antes de iniciarlo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SorteoPublico</name>
    <message>
        <source>Los números del sorteo público tienen %1 cifras y hacen falta al menos %2 (sin contar los ceros a la izquierda). Anote más bolas, dados o premios antes de sortear.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sustitucion</name>
    <message>
        <source>Trasladar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2, %3 ya no está en %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay sorteos auxiliares</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>** NO HAY SORTEOS AUXILIARES **<byte value="xd"/><byte value="xd"/>Para poder sustituir a un elector en el sorteo principal (nº 1), antes debe generar<byte value="xd"/>sorteos auxiliares (nº 2 y 3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿ Desea sustituir en el sorteo principal a:<byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>perteneciente al </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>por: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>perteneciente al sorteo nº </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO PUEDE TRASLADAR DE SORTEO A ESTE ELECTOR PORQUE YA EXISTE EN EL SORTEO PRINCIPAL.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido cambiar el elector del puesto. No se ha modificado nada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El puesto ha cambiado desde que se mostró: otro puesto de trabajo lo ha modificado.<byte value="xd"/>No se ha aplicado el cambio: vuelva a abrir la lista y compruébelo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tabla de origen no válida: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El puesto elegido ya no está en el sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SustitucionExcusa</name>
    <message>
        <source>Trasladar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO PUEDE TRASLADAR DE SORTEO A ESTE ELECTOR PORQUE YA EXISTE EN EL SORTEO PRINCIPAL.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sustituciones</name>
    <message>
        <source> Trasladar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trasladar este elector del sorteo de reserva al sorteo principal *</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>* Debe elegirse del sorteo de reserva (sorteo 2) al elector con el mismo cargo, condición de titular o suplente y orden que tenga el elector del<byte value="xd"/>
  sorteo principal a sustituir. Si está disponible se señala en color verde el nombre del elector sustituto a elegir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustituir elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los electores de los sorteos de reserva.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>** NO QUEDAN ELECTORES EN SORTEOS AUXILIARES **</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trasladar elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 no es el suplente propuesto (marcado en verde): el propuesto es %2, del sorteo nº %3, con el mismo cargo, condición de titular o suplente y orden que el elector que se sustituye.<byte value="xd"/><byte value="xd"/>¿ Desea elegir de todos modos a %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Sylk</name>
    <message>
        <source>No se puede escribir el fichero %1: %2</source>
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
    <name>TVMain</name>
    <message>
        <source>Asistente paso a paso para la ELECCIÓN DE MIEMBROS DE MESAS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resultados del SORTEO Nº</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emisión de impresos del sorteo nº</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Elección miembros de mesas y exposición de listas electorales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asistente para el diseño de notificaciones y<byte value="xd"/>
cartas personalizadas en MS-Word&apos; 97/2000/XP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acerca de ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ayuda &lt;F1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clave de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modificar clave de acceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asistente cartas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposición listas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposición Listas Electorales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Siempre visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enviar correo electrónico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerrar la aplicación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sorteo ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exposición listas ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modificar &amp;clave de acceso ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Asistente para el diseño de notificaciones y cartas personalizadas en MS-Word&apos; 97/2000/XP ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Siempre visible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enviar correo electrónico ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;orteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;yuda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Herramientas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página 1/7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paso previo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Siguiente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paso siguiente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Terminar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terminar el proceso</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elección miembros de mesas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Este asistente le guía paso a paso por el sorteo de los miembros de las mesas electorales. Pulse &lt;b&gt;Siguiente&lt;/b&gt; para avanzar y &lt;b&gt;Previo&lt;/b&gt; para volver.&lt;/p&gt;&lt;ol&gt;&lt;li&gt;Datos generales del sorteo y requisitos de presidentes y vocales.&lt;/li&gt;&lt;li&gt;Carga del fichero de censo para realizar el sorteo.&lt;/li&gt;&lt;li&gt;Mesas electorales.&lt;/li&gt;&lt;li&gt;Sorteos: realizar un sorteo nuevo o elegir uno ya realizado.&lt;/li&gt;&lt;li&gt;Resultados del sorteo, sustituciones y exportación.&lt;/li&gt;&lt;li&gt;Incidencias detectadas durante la realización de los sorteos.&lt;/li&gt;&lt;li&gt;Emisión de impresos del sorteo.&lt;/li&gt;&lt;/ol&gt;&lt;p&gt;Pulse &lt;b&gt;F1&lt;/b&gt; en cualquier momento para abrir el manual del usuario.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datos generales del sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carga del fichero de censo para realizar el sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesas electorales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorteos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incidencias detectadas DURANTE LA REALIZACIÓN DE LOS SORTEOS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datos generales</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido guardar los requisitos por defecto de presidentes y vocales.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página 1/1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Página %1/7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guardar cambios</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOS DATOS GENERALES PARA LA REALIZACION DEL SORTEO HAN SIDO MODIFICADOS. ¿ Desea guardar los cambios ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LA MESA HA SIDO MODIFICADA. ¿ Desea guardar los cambios ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Principal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reserva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resultados ** SORTEO Nº %1 - %2 **</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emisión impresos ** SORTEO Nº %1 - %2 **</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atención</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carga ficheros sorteo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCION, PARA PODER CONTINUAR ANTES<byte value="xd"/>DEBE HACER LA CARGA DE LOS FICHEROS DEL SORTEO.<byte value="xd"/><byte value="xd"/>1) Indique el nombre de los ficheros en los puntos 1 y 2.<byte value="xd"/>2) Después pulse el botón &lt;Iniciar carga&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ATENCION, HA ELEGIDO &lt;REALIZAR NUEVO SORTEO&gt;, POR TANTO PARA PODER CONTINUAR ANTES DEBE HACER EL SORTEO PULSANDO EL BOTON &lt;INICIAR SORTEO&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ayuda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se encuentra el manual del usuario («%1») en la carpeta de datos %2 ni junto al programa.<byte value="xd"/><byte value="xd"/>Pida al servicio de informática que instale el programa con su manual.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clave de acceso modificada. La nueva clave sirve desde el próximo acceso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El envío de correo electrónico todavía no está disponible en esta versión.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cerrar aplicación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espere a que termine el proceso en curso (o pulse Interrumpir, si se ofrece) antes de cerrar el programa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿ Seguro que desea salir de la aplicación ?</source>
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
    <name>TablasActa</name>
    <message>
        <source>No se pueden crear las tablas del acta del sorteo: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TablasSeguimiento</name>
    <message>
        <source>No se pueden crear las tablas del seguimiento de notificaciones: %1</source>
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
    <name>VentanaSeguimiento</name>
    <message>
        <source>Seguimiento de notificaciones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(todos)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento generado:<byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ** SORTEO Nº %2 **</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estado:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distrito:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sección:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mesa:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nº de elector o documento:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>teclee o lea con el escáner y pulse Intro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;otificados hoy por …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acuse &amp;recibido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Excusa presentada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Decisión de la Junta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ustituir (excusa aceptada)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xportar a excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Lista por mesa (PDF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resumen por d&amp;istrito (PDF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cerrar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Miembros del sorteo y su notificación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se han podido leer los miembros del sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En la lista: %1   Seleccionados: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» es de %2 miembros: use el otro número.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«%1» está fuera del filtro elegido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay ningún miembro con el número «%1».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elija primero en la lista los miembros (o búsquelos por su número).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anotado: %1 de %2 miembro(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustituya ahora a cada uno con &quot;Sustituir (excusa aceptada)&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elija en la lista al miembro que sustituir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sólo se sustituye aquí a un miembro cuya excusa ha aceptado la Junta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido leer al miembro.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustituir elector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La Junta ha aceptado la excusa de %1.<byte value="xd"/><byte value="xd"/>¿ Desea sustituirlo ahora por un elector del sorteo de reserva ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No se ha podido leer al sustituto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Carta del sustituto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>¿ Desea preparar ahora la carta de notificación de %1 %2, %3 ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar a excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archivo excel generado: <byte value="xd"/><byte value="xd"/></source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hay ningún miembro en la lista.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lista por mesa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resumen por distrito</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerificaSorteo</name>
    <message>
        <source>, identificador %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la sustitución</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la recuperación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fila eliminada: %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elector cambiado: %1: el acta tiene %2; la base de datos, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datos cambiados: %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fila añadida: %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marca del censo quitada: %1 (%2) no está marcado en el censo con el sorteo %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marca del censo cambiada: %1 (%2) está marcado el %3 a las %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marca del censo añadida: el elector de ORDENCARGA %1 está marcado en el censo con el sorteo %2 sin estar en él.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORDENCARGA %1, %2 del %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tipo «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>el registro nº %1 del seguimiento (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seguimiento eliminado: falta en la base de datos el registro del seguimiento que la cadena guarda (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seguimiento añadido: %1 no está en la cadena de registros.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seguimiento cambiado: %1 no es el que guarda la cadena (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sin puesto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fila del censo eliminada tras el sorteo: %1 no está en el censo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Censo cambiado tras el sorteo: %1 tiene en el censo otro valor de %2 que en el sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 en %2: sale %3 (ORDENCARGA %4); entra %5 (ORDENCARGA %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sustitución</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recuperación</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, del sorteo nº %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cadena de registros del acta: completa (%1 registros, desde el nº %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cadena de registros del acta ROTA: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Los registros hasta el nº %1 son anteriores a la cadena: se encadenaron el %2 con su contenido de ese momento.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no consta: la cadena está rota antes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambios tenidos en cuenta: ninguno.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cambios tenidos en cuenta (%1):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Cambio nº %1, del %2. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Huella de la cadena tras el cambio nº %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ejecución nº %1, del %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Huella del sorteo %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Método del sorteo: números del sorteo público, %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Números tal como se anotaron: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  V (forma canónica): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  H (huella del fichero del censo): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  F (primer sorteo de la ejecución): %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  Estos datos están cubiertos por la cadena de registros; con el fichero del censo, «reproducir-sorteo %1 --censo FICHERO» o el verificador del manual repiten el sorteo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Método del sorteo: generador de números aleatorios del sistema (el sorteo no puede repetirse).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Huella de la cadena tras la ejecución nº %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cada huella debe ser la misma que figura en el acta firmada o en la diligencia firmada de esa fecha y hora. Un cambio sin diligencia firmada no se hizo ante quien firma.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lo que solo el papel descubre: una cadena completa no descarta que alguien con permiso de escritura sobre el fichero de la base de datos la haya reescrito entera, con sorteo, cambios y huellas nuevos. Eso solo lo descubre la comparación de estas huellas con las del acta firmada y las diligencias firmadas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo %1 coincide con su acta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo %1 no existe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo %1 NO coincide con su acta:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>... y %1 diferencias más.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La cadena de registros del acta está rota: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ninguna ejecución registrada del sorteo ha generado el sorteo %1: sus %2 filas no tienen acta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El sorteo %1 del acta dejó de existir por %2; las %3 filas que hay ahora no tienen acta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ser nula su ejecución</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El registro de la ejecución no tiene la huella del sorteo %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Puesto repetido: %1 (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 del %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no tiene lo que dejó %2 (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: debía quedar vacío tras %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>El índice por filas guardado con el acta no corresponde a las filas del sorteo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La huella del sorteo no coincide con la del acta (acta %1, base de datos %2).</source>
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
    <message>
        <source>quorvel-cli: %1: actualizando la base de datos, paso %2 de %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Base de datos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
