#!/usr/bin/env python3
# Makes the letter templates the merge tests use, one per form an office may have:
#   carta.docx  Word document with MERGEFIELDs, simple (w:fldSimple) and complex (w:fldChar),
#               field names in mixed case and with format switches, in the body, a table, a
#               footnote, the header and the footer;
#   carta.dot   the same saved by LibreOffice as a Word 97 template;
#   carta.odt   a Writer document with mail-merge database fields (from carta.fodt), also in
#               the header, the footer, a table, a footnote and a frame anchored to the page.
# Run from this folder: python3 crear_plantillas.py (needs soffice).
import os, subprocess, tempfile, zipfile

CT = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
      '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      '<Default Extension="xml" ContentType="application/xml"/>'
      '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
      '<Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/>'
      '<Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/>'
      '<Override PartName="/word/footnotes.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>'
      '</Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
        '</Relationships>')

DOC_RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rIdH" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/>'
            '<Relationship Id="rIdF" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/>'
            '<Relationship Id="rIdN" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes" Target="footnotes.xml"/>'
            '</Relationships>')
W = ('xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
XML = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'

def simple(nombre, switch=''):
    return ('<w:fldSimple w:instr=" MERGEFIELD %s %s"><w:r><w:t>«%s»</w:t></w:r></w:fldSimple>'
            % (nombre, switch, nombre))

def complejo(nombre, switch=''):
    return ('<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
            '<w:r><w:instrText xml:space="preserve"> MERGEFIELD  %s %s</w:instrText></w:r>'
            '<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
            '<w:r><w:t>«%s»</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>'
            % (nombre, switch, nombre))

def texto(t):
    return '<w:r><w:t xml:space="preserve">%s</w:t></w:r>' % t

def parrafo(*trozos):
    return '<w:p>' + ''.join(trozos) + '</w:p>'

cuerpo = ''.join([
    parrafo(texto('Carta para '), simple('DONABR'), texto(' '), simple('nombreYapellidos'), texto('.')),
    parrafo(texto('Cargo: '), complejo('pv', '\\* Upper'), texto(' '), complejo('Orpv'),
            texto(' de la mesa '), simple('Mesa', '\\* MERGEFORMAT'), texto('.')),
    parrafo(texto('Segundo apellido: '), complejo('APELLIDO2'), texto('; municipio: '),
            complejo('MUNICIPIOAYTO'), texto('. Fin de la carta.')),
    '<w:tbl><w:tblPr><w:tblW w:w="5000" w:type="pct"/></w:tblPr>'
    '<w:tblGrid><w:gridCol w:w="4000"/><w:gridCol w:w="4000"/></w:tblGrid>'
    '<w:tr><w:tc>' + parrafo(texto('Tabla:')) + '</w:tc><w:tc>' + parrafo(complejo('MunicipioAyto')) +
    '</w:tc></w:tr></w:tbl>',
    parrafo(texto('Con nota'), '<w:r><w:footnoteReference w:id="1"/></w:r>', texto('.')),
])
cabecera = XML + '<w:hdr %s>%s</w:hdr>' % (W, parrafo(texto('Cabecera: '), simple('nombreyapellidos')))
pie = XML + '<w:ftr %s>%s</w:ftr>' % (W, parrafo(texto('Pie: mesa '), complejo('Mesa', '\\* Upper')))
notas = (XML + '<w:footnotes %s>'
         '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
         '<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>'
         '<w:footnote w:id="1"><w:p><w:r><w:footnoteRef/></w:r>%s</w:p></w:footnote></w:footnotes>'
         % (W, texto(' Nota: ') + simple('apellido2')))
documento = (XML + '<w:document %s><w:body>%s<w:sectPr>'
             '<w:headerReference w:type="default" r:id="rIdH"/>'
             '<w:footerReference w:type="default" r:id="rIdF"/>'
             '</w:sectPr></w:body></w:document>' % (W, cuerpo))
with zipfile.ZipFile('carta.docx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', CT)
    z.writestr('_rels/.rels', RELS)
    z.writestr('word/_rels/document.xml.rels', DOC_RELS)
    z.writestr('word/document.xml', documento)
    z.writestr('word/header1.xml', cabecera)
    z.writestr('word/footer1.xml', pie)
    z.writestr('word/footnotes.xml', notas)

perfil = tempfile.mkdtemp()
def soffice(filtro, fichero, salida):
    subprocess.run(['soffice', '-env:UserInstallation=file://' + perfil, '--headless',
                    '--convert-to', filtro, '--outdir', salida, fichero], check=True)
    
soffice('dot:MS Word 97 Vorlage', 'carta.docx', '.')
soffice('odt', 'carta.fodt', '.')
