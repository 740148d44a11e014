#!/usr/bin/env python3
# Makes the letter templates the merge tests use, one per form an office may have:
#   carta.docx  Word document with MERGEFIELDs, simple (w:fldSimple) and complex (w:fldChar),
#               field names in mixed case and with format switches;
#   carta.dot   the same saved by LibreOffice as a Word 97 template;
#   carta.odt   a Writer document with mail-merge database fields (from carta.fodt).
# Run from this folder: python3 crear_plantillas.py (needs soffice).
import os, subprocess, tempfile, zipfile

CT = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
      '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
      '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
      '<Default Extension="xml" ContentType="application/xml"/>'
      '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>'
      '</Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
        '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
        '</Relationships>')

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
])
documento = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
             '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
             '<w:body>%s<w:sectPr/></w:body></w:document>' % cuerpo)
with zipfile.ZipFile('carta.docx', 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('[Content_Types].xml', CT)
    z.writestr('_rels/.rels', RELS)
    z.writestr('word/document.xml', documento)

perfil = tempfile.mkdtemp()
def soffice(filtro, fichero, salida):
    subprocess.run(['soffice', '-env:UserInstallation=file://' + perfil, '--headless',
                    '--convert-to', filtro, '--outdir', salida, fichero], check=True)
    
soffice('dot:MS Word 97 Vorlage', 'carta.docx', '.')
soffice('odt', 'carta.fodt', '.')
