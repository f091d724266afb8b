/*
 * Holds every text the Viewer shows as rows of one base id with its English, German and Spanish
 * wording, and turns them at compile time into the flat table that viewerStringTable hands out.
 * Rows are grouped by the window or dialog that uses them rather than sorted by id, so a new text
 * goes beside its neighbours and needs only a base id not yet taken between 101 and 999. The build
 * first checks the ids, then expandLanguages writes three entries per row, and the table object is
 * built from those entries the first time it is asked for and lasts until the program ends.
 */
#include "common/strings/LocalizedText.h"
#include "common/strings/ProgramStringTables.h"

namespace {
// A row with the same word in all three languages, such as "Zoom" or "Pyrelle Camfetch", still
// needs all three strings, because each language looks up its own id: {284, "Zoom", "Zoom",
// "Zoom"} becomes ids 284, 1284 and 2284. Texts that are joined into a longer message keep their
// pieces as separate rows, as the group comments show, so a translation has to read well when the
// pieces are put together in that order. Every translation here carries the same placeholders as
// its English: in 936 the German and Spanish keep %1, %2 and %3 in the English order, and in 937
// they keep %1 to %4.
constexpr LocalizedText texts[] = {
    // Splash window and About box
    {188, "Orsen", "Orsen", "Orsen"},
    {189, "Pyrelle Viewer", "Pyrelle Viewer", "Pyrelle Viewer"},
    {296, "Version", "Version", "Versión"},
    {134, "© Velnor. All rights reserved.", "© Velnor. Alle Rechte vorbehalten.",
     "© Velnor. Todos los derechos reservados."},

    // View window: range panel, zoom and tool buttons
    {192, "Min Temp", "Min. Temp.", "Temp. mín."},
    {185, "Max Temp", "Max. Temp.", "Temp. máx."},
    {274, "Update", "Aktualisieren", "Actualizar"},
    {216, "Reset", "Zurücksetzen", "Restablecer"},
    {106, "Auto Update", "Automatisch aktualisieren", "Actualización automática"},
    {284, "Zoom", "Zoom", "Zoom"},
    {191, "Min", "Min", "Mín"},
    {184, "Max", "Max", "Máx"},
    {174, "Image Info", "Bildinfo", "Info de imagen"},
    {186, "Maximum Range", "Maximaler Bereich", "Rango máximo"},
    {193, "Minimum Range", "Minimaler Bereich", "Rango mínimo"},

    // View window: colour-depth message ("<260>" CR LF "<283> 16 <286>.")
    {260, "This Version of Pyrelle Viewer requires 256 or Greater Color Display Mode",
     "Diese Version von Pyrelle Viewer erfordert einen Anzeigemodus mit mindestens 256 Farben",
     "Esta versión de Pyrelle Viewer requiere un modo de pantalla de 256 colores o más"},
    {283, "You only have", "Sie haben nur", "Solo dispone de"},
    {286, "colors", "Farben", "colores"},

    // Status bar: pointer read-out, emissivity and camera range
    // ("Temp" and "Pal" read the same in every language)
    {256, "Temp", "Temp", "Temp"},
    {203, "Pal", "Pal", "Pal"},
    {160, "Emissivity", "Emissionsgrad", "Emisividad"},
    {213, "Range", "Bereich", "Rango"},
    {265, "to", "bis", "a"},

    // Loading caption of the view window and frame counter of a recording
    {180, "Loading", "Lade", "Cargando"},
    {287, "Frame", "Einzelbild", "Fotograma"},
    {199, "of", "von", "de"},
    // Frame buttons of a recording and the save-frames dialog's questions
    {902, "First Frame", "Erstes Einzelbild", "Primer fotograma"},
    {903, "Previous Frame", "Vorheriges Einzelbild", "Fotograma anterior"},
    {904, "Next Frame", "Nächstes Einzelbild", "Fotograma siguiente"},
    {905, "Last Frame", "Letztes Einzelbild", "Último fotograma"},
    {906, "The name prefix must be a plain file name, without folders.",
     "Das Namenspräfix muss ein einfacher Dateiname ohne Ordner sein.",
     "El prefijo del nombre debe ser un nombre de archivo simple, sin carpetas."},
    {907, "These frame files already exist. Replace them?",
     "Diese Einzelbilddateien sind bereits vorhanden. Ersetzen?",
     "Estos archivos de fotograma ya existen. ¿Desea reemplazarlos?"},
    {908, "These frame files were not written:", "Diese Einzelbilddateien wurden nicht geschrieben:",
     "Estos archivos de fotograma no se escribieron:"},
    // Summary of a browser transfer whose sound notes stayed behind
    {920, "These sound notes could not be saved into their images and stay in the source folder:",
     "Diese Tonnotizen ließen sich nicht in ihre Bilder speichern und bleiben im Quellordner:",
     "Estas notas de sonido no se pudieron guardar en sus imágenes y quedan en la carpeta de origen:"},

    // Files the readers refuse before reading them ("%1" the path)
    {935, "%1 is not a file that can be opened: devices, pipes and sockets are refused.",
     "%1 ist keine Datei, die sich öffnen lässt: Geräte, Pipes und Sockets werden abgelehnt.",
     "%1 no es un archivo que se pueda abrir: se rechazan dispositivos, tuberías y sockets."},
    {936, "%1 is too large to open: %2 bytes, more than the limit of %3 bytes.",
     "%1 ist zu groß zum Öffnen: %2 Bytes, mehr als die Grenze von %3 Bytes.",
     "%1 es demasiado grande para abrirlo: %2 bytes, más que el límite de %3 bytes."},
    {937, "%1 is too large to open: its frames of %2 × %3 pixels are more than the limit of %4 pixels a frame.",
     "%1 ist zu groß zum Öffnen: seine Einzelbilder von %2 × %3 Pixeln überschreiten die Grenze von %4 Pixeln je "
     "Einzelbild.",
     "%1 es demasiado grande para abrirlo: sus fotogramas de %2 × %3 píxeles superan el límite de %4 píxeles por "
     "fotograma."},

    // Main window: palette and unit group
    {204, "Palette", "Palette", "Paleta"},
    {237, "Set Color Palette", "Farbpalette wählen", "Seleccionar paleta de colores"},
    {113, "Celsius", "Celsius", "Celsius"},
    {167, "Fahrenheit", "Fahrenheit", "Fahrenheit"},

    // Main window: tool-tips of the tool buttons ("<178> SIT <177>" on the open button)
    {210, "Preferences", "Einstellungen", "Preferencias"},
    {297, "Pyrelle Camfetch", "Pyrelle Camfetch", "Pyrelle Camfetch"},
    {178, "Load", "Öffnen", "Abrir"},
    {177, "Images", "Bilder", "Imagenes"},
    {224, "Save BMP", "BMP speichern", "Guardar BMP"},
    {275, "View Thumbnails / Download Images", "Miniaturansichten anzeigen / Bilder herunterladen",
     "Ver miniaturas / Descargar imágenes"},
    {108, "Black Hot", "Black Hot", "Caliente Oscuro"},
    {901, "White Hot", "White Hot", "Caliente Claro"},
    {209, "Playback Sound File", "Tondatei abspielen", "Reproducir archivo de sonido"},
    {230, "Save Sound Into Image", "Ton im Bild speichern", "Guardar sonido en la imagen"},
    {277, "Visible Light Image", "Echtbild", "Imagen de luz visible"},
    {179, "Load Image", "Bild öffnen", "Abrir imagen"},

    // Main window: menus
    {168, "File", "Datei", "Archivo"},
    {114, "Close", "Schließen", "Cerrar"},
    {222, "RTV Sequence", "RTV-Sequenz", "Secuencia RTV"},
    {221, "RTI Snapshots", "RTI-Schnappschüsse", "Instantáneas RTI"},
    {261, "Thumbnails", "Miniaturansichten", "Miniaturas"},
    {223, "Save", "Speichern", "Guardar"},
    {228, "Save JPEG", "JPEG speichern", "Guardar JPEG"},
    {231, "Save TXI", "TXI speichern", "Guardar TXI"},
    {226, "Save Composite", "Bildzusammensetzung speichern", "Guardar composición"},
    {103, "About", "Über", "Acerca de"},
    {166, "Exit", "Beenden", "Salir"},
    {156, "Edit", "Ausgabe", "Edición"},
    {125, "Copy Image", "Wärmebild kopieren", "Copiar imagen"},
    {128, "Copy Palette Bar", "Palettenleiste kopieren", "Copiar barra de paleta"},
    {126, "Copy Image With Palette Bar", "Wärmebild mit Palettenleiste kopieren",
     "Copiar imagen con barra de paleta"},
    {130, "Copy Visual Image", "Bild kopieren", "Copiar imagen visual"},
    {127, "Copy IR && Visual Image", "Wärme- und Echtbild kopieren", "Copiar imagen IR && visual"},
    {285, "View", "Ansehen", "Ver"},

    // Main window: pop-up menus of the image browser's thumbnails and target folder
    {208, "Play Sound", "Ton abspielen", "Reproducir sonido"},
    {135, "Create Folder", "Ordner erstellen", "Crear carpeta"},
    {215, "Rename Folder", "Ordner umbenennen", "Cambiar nombre de carpeta"},

    // Export commands: palette-bar question and file-dialog filter words
    {154, "Do you wish to Save Temperature Data in the BITMAP",
     "Möchten Sie die Temperaturdaten in der BITMAP speichern?",
     "¿Desea guardar los datos de temperatura en el BITMAP?"},
    {291, "All Images", "Alle Bilder", "Todas las imágenes"},

    // Image information dialog (labels get a colon appended; type label "SIT <173>")
    {175, "Image Information", "Bildinformationen", "Información de imagen"},
    {289, "Name", "Name", "Nombre"},
    {243, "Sound File", "Tondatei", "Archivo de sonido"},
    {272, "Type", "Typ", "Tipo"},
    {240, "Size", "Größe", "Tamaño"},
    {137, "Date", "Datum", "Fecha"},
    {263, "Time", "Uhrzeit", "Hora"},
    {290, "Frame Count", "Anzahl Einzelbilder", "Número de fotogramas"},
    {116, "Comment", "Kommentar", "Comentario"},
    {187, "Memo", "Notiz", "Nota"},
    {200, "OK", "OK", "Aceptar"},
    {273, "Unknown", "Unbekannt", "Desconocido"},
    {173, "Image", "Bild", "Imagen"},
    {158, "Embedded Sound File", "Eingebettete Tondatei", "Archivo de sonido incrustado"},
    {159, "Embedded Wave File", "Eingebettete WAV-Datei", "Archivo WAV incrustado"},
    {206, "Pixels", "Pixel", "Pixeles"},
    // The word for none: a comment or memo equal to it counts as empty.
    {198, "None", "Kein", "Ninguno"},
    // Why the texts of the open image cannot be saved
    {910, "The file no longer exists: its comment and memo cannot be saved.",
     "Die Datei existiert nicht mehr: Kommentar und Notiz können nicht gespeichert werden.",
     "El archivo ya no existe: no se pueden guardar el comentario y la nota."},
    {911, "The file has changed since it was opened: its comment and memo cannot be saved.",
     "Die Datei wurde seit dem Öffnen geändert: Kommentar und Notiz können nicht gespeichert werden.",
     "El archivo ha cambiado desde que se abrió: no se pueden guardar el comentario y la nota."},

    // Changes to an image file that could not be made ("<700>" CR LF path CR LF reason)
    {700, "The comment and memo could not be saved.", "Kommentar und Notiz konnten nicht gespeichert werden.",
     "No se pudieron guardar el comentario y la nota."},
    {701, "The sound could not be saved into the image.", "Der Ton konnte nicht im Bild gespeichert werden.",
     "No se pudo guardar el sonido en la imagen."},
    {702, "The file does not exist.", "Die Datei existiert nicht.", "El archivo no existe."},
    {703, "The file is read-only.", "Die Datei ist schreibgeschützt.", "El archivo es de solo lectura."},
    {704, "The file is not an image of this kind.", "Die Datei ist kein Bild dieser Art.",
     "El archivo no es una imagen de este tipo."},
    {705, "The file has changed since it was opened.", "Die Datei wurde seit dem Öffnen geändert.",
     "El archivo ha cambiado desde que se abrió."},
    {706, "The file could not be written; it is unchanged.",
     "Die Datei konnte nicht geschrieben werden; sie ist unverändert.",
     "No se pudo escribir el archivo; no ha cambiado."},
    {707, "This is the open image's own file.", "Dies ist die Datei des geöffneten Bildes.",
     "Es el propio archivo de la imagen abierta."},

    // Visible-light window
    {276, "Visible Image", "Bildformate", "Imagen visible"},

    // Preferences dialog
    {190, "Pyrelle Viewer Setup", "Pyrelle Viewer Einstellungen", "Configuración de Pyrelle Viewer"},
    {288, "Language", "Sprache", "Idioma"},
    {248, "Source Path", "Quellpfad", "Ruta de origen"},
    {255, "Target Path", "Zielpfad", "Ruta de destino"},
    {139, "Default Image Type", "Standard-Bildtyp", "Tipo de imagen predeterminado"},
    {138, "Default Color Palette", "Standard-Farbpalette", "Paleta de colores predeterminada"},
    {140, "Default Temperature Unit", "Standard-Temperatureinheit",
     "Unidad de temperatura predeterminada"},
    {225, "Save Changes", "Änderungen speichern", "Guardar cambios"},
    {218, "Restore Defaults", "Standardwerte wiederherstellen", "Restablecer valores predeterminados"},
    {219, "Return", "Zurück", "Volver"},

    // Printer choice dialog
    {234, "Select Printer", "Drucker auswählen", "Seleccionar impresora"},
    {110, "Cancel", "Abbrechen", "Cancelar"},

    // Image browser
    {136, "Current Path", "Aktueller Pfad", "Ruta actual"},
    {247, "Source Options", "Quelloptionen", "Opciones de origen"},
    {155, "Drive", "Laufwerk", "Unidad"},
    {176, "Image Type", "Bildtyp", "Tipo de imagen"},
    {115, "Color Palette", "Farbpalette", "Paleta de colores"},
    {254, "Target Options", "Zieloptionen", "Opciones de destino"},
    {246, "Source Images", "Quellbilder", "Imágenes de origen"},
    {182, "Loading Thumbnail", "Lade Miniaturansicht", "Cargando miniatura"},
    {183, "Loading Thumbnails", "Lade Miniaturansichten", "Cargando miniaturas"},
    {202, " Page", " Seite", " Página"},
    {292, "First", "Erste", "Primera"},
    {293, "Previous", "Vorherige", "Anterior"},
    {294, "Next", "Nächste", "Siguiente"},
    {295, "Last", "Letzte", "Última"},
    {233, "Select All", "Alle auswählen", "Seleccionar todo"},
    {217, "Reset All", "Alle abwählen", "Deseleccionar todo"},
    {131, "Copy: Source -> Target", "Kopieren: Quelle -> Ziel", "Copiar: origen -> destino"},
    {268, "Transfer: Source -> Target", "Verschieben: Quelle -> Ziel", "Mover: origen -> destino"},
    {143, "Delete From Source", "Aus Quelle löschen", "Eliminar del origen"},
    {124, "Copy Files to Target", "Dateien ins Ziel kopieren", "Copiar archivos al destino"},
    {194, "Move Files to Target", "Dateien ins Ziel verschieben", "Mover archivos al destino"},
    {142, "Delete Files from Source", "Dateien aus der Quelle löschen", "Eliminar archivos del origen"},
    {211, "Print", "Drucken", "Imprimir"},

    // Download window (Viewer's own copy; shared words such as 115, 155, 176 stand above)
    {298, "Select Camera Folder", "Kameraordner auswählen", "Seleccionar carpeta de la cámara"},
    {299, "JPEG Quality Factor", "JPEG-Qualitätsfaktor", "Factor de calidad JPEG"},
    {300, "JPEG Quality Factor (5 to 100)", "JPEG-Qualitätsfaktor (5 bis 100)",
     "Factor de calidad JPEG (5 a 100)"},
    {249, "Status", "Status", "Estado"},
    {301, "Total Stored Image Count", "Gesamtzahl gespeicherter Bilder", "Total de imágenes almacenadas"},
    {302, "Selected Image Count", "Anzahl ausgewählter Bilder", "Imágenes seleccionadas"},
    {303, "Download All", "Alle herunterladen", "Descargar todo"},
    {304, "Download Selected", "Auswahl herunterladen", "Descargar selección"},
    {305, "Abort Download", "Download abbrechen", "Cancelar descarga"},
    {307, "Image Options", "Bildoptionen", "Opciones de imagen"},
    {308, "Temperature Scale Parameters", "Parameter der Temperaturskala",
     "Parámetros de escala de temperatura"},
    {309, "Camera Defined", "Kameraeinstellung", "Definido por la cámara"},
    {310, "Auto Scale", "Automatische Skalierung", "Escala automática"},
    {311, "Manual", "Manuell", "Manual"},
    {312, "Attach Pallete Bar to Images", "Palettenleiste an Bilder anfügen",
     "Añadir barra de paleta a las imágenes"},
    {313, "Image Annotation (Memo)", "Bildanmerkung (Notiz)", "Anotación de imagen (nota)"},

    // Download window: status line
    {314, "Initializing Camera", "Kamera wird initialisiert", "Inicializando cámara"},
    {315, "Error Initializing Camera", "Fehler beim Initialisieren der Kamera",
     "Error al inicializar la cámara"},
    {316, "Select Image Format", "Bildformat auswählen", "Seleccione el formato de imagen"},
    {317, "Ready", "Bereit", "Listo"},
    {318, "Retrieving Camera Information", "Kamerainformationen werden abgerufen",
     "Obteniendo información de la cámara"},
    {319, "Failed to Read Camera Info", "Kamerainformationen konnten nicht gelesen werden",
     "No se pudo leer la información de la cámara"},
    {306, "Abort Pending", "Abbruch angefordert", "Cancelación pendiente"},
    {320, "Downloading", "Herunterladen", "Descargando"},
    {321, "Error - Downloading Aborted", "Fehler - Download abgebrochen", "Error - Descarga cancelada"},
    {322, "Download Aborted", "Download abgebrochen", "Descarga cancelada"},
    {323, "Download Complete", "Download abgeschlossen", "Descarga completada"},
    {324, "Download Complete - Some Images Not Converted", "Download abgeschlossen - nicht alle Bilder umgewandelt",
     "Descarga completada - algunas imágenes sin convertir"},
    {921, "The download settings could not be saved:", "Die Download-Einstellungen konnten nicht gespeichert werden:",
     "No se pudo guardar la configuración de descarga:"},

    // Overwrite dialog of the download window ("<259>:" then the file name)
    {117, "Confirm File Replace", "Ersetzen der Datei bestätigen", "Confirmar reemplazo de archivo"},
    {259, "This folder already contains a file named", "Dieser Ordner enthält bereits eine Datei namens",
     "Esta carpeta ya contiene un archivo llamado"},
    {279, "Would you like to replace the existing file with the downloaded one?",
     "Möchten Sie die vorhandene Datei durch die heruntergeladene ersetzen?",
     "¿Desea reemplazar el archivo existente por el descargado?"},
    {281, "Yes", "Ja", "Sí"},
    {282, "Yes to All", "Ja, alle", "Sí a todo"},
    {196, "No", "Nein", "No"},
    {197, "No to All", "Nein, keine", "No a todo"},

    // Names that screen readers read for the view's sliders and scroll bars
    {945, "Horizontal Position", "Horizontale Position", "Posición horizontal"},
    {946, "Vertical Position", "Vertikale Position", "Posición vertical"},
    {947, "Temperature Range", "Temperaturbereich", "Rango de temperatura"},
};

// The range 101 to 999 keeps the three language blocks apart: English ids fall in 101 to 999,
// German in 1101 to 1999 and Spanish in 2101 to 2999, so no id of one language can equal an id of
// another. A base id of 1000 or more would break that: base 1188 would give English 1188, the same
// id as the German of row 188. The check compares every pair of rows and returns only true or
// false, so a failed build names no row; look first at the id added last. Being a static_assert,
// it stops the build rather than leaving the clash to run time.
static_assert(hasUniqueIdsWithin(texts, 101, 999));

// Expanded at compile time into a std::array holding three StringEntry values per row, kept in the
// rows' order: English, then German, then Spanish. For the row {274, "Update", "Aktualisieren",
// "Actualizar"} the entries are {274, "Update"}, {1274, "Aktualisieren"} and {2274, "Actualizar"}.
// The array has static storage inside this file's unnamed namespace, so it exists for the whole
// run and no other file can name it; other code reaches these texts only through
// viewerStringTable. The texts its entries point to are string literals, which also last for the
// whole run.
constexpr auto entries = expandLanguages(texts);
} // namespace

// Every call returns a reference to the same table object, so a caller may keep the reference
// instead of asking again.
const StringTable &viewerStringTable()
{
    // A function-local static is built on the first call, not while the program's globals are
    // being set up, and the language guarantees that this construction runs once even when two
    // threads make the first call together. Because it is built on demand, a call from another
    // file's static initialiser still finds a finished table, whatever order those files are
    // initialised in.
    static const StringTable table(entries);
    // The reference stays valid until the program ends, when function-local statics are destroyed
    // in the reverse order of their construction.
    return table;
}
