#include "common/strings/LocalizedText.h"
#include "common/strings/ProgramStringTables.h"

namespace {
constexpr LocalizedText texts[] = {
    // Download window: caption ("<379> <665>")
    {379, "Pyrelle", "Pyrelle", "Pyrelle"},
    {665, "Camfetch", "Camfetch", "Camfetch"},

    // Download window: camera folder, target and output formats
    // (folder list items end in "<count> <328>")
    {680, "Select Camera Folder", "Kameraordner auswählen", "Seleccionar carpeta de la cámara"},
    {328, "Images", "Bilder", "Imágenes"},
    {565, "Target Options", "Zieloptionen", "Opciones de destino"},
    {263, "Drive", "Laufwerk", "Unidad"},
    {327, "Image Type", "Bildtyp", "Tipo de imagen"},
    {688, "JPEG Quality Factor", "JPEG-Qualitätsfaktor", "Factor de calidad JPEG"},
    {689, "JPEG Quality Factor (5 to 100)", "JPEG-Qualitätsfaktor (5 bis 100)",
     "Factor de calidad JPEG (5 a 100)"},

    // Download window: status, image counts and buttons
    {685, "Status", "Status", "Estado"},
    {684, "Total Stored Image Count", "Gesamtzahl gespeicherter Bilder", "Total de imágenes almacenadas"},
    {682, "Selected Image Count", "Anzahl ausgewählter Bilder", "Imágenes seleccionadas"},
    {669, "Download All", "Alle herunterladen", "Descargar todo"},
    {671, "Download Selected", "Auswahl herunterladen", "Descargar selección"},
    {666, "Abort Download", "Download abbrechen", "Cancelar descarga"},
    {178, "Close", "Schließen", "Cerrar"},

    // Download window: image options (palette, temperature scale, unit)
    {677, "Image Options", "Bildoptionen", "Opciones de imagen"},
    {179, "Color Palette", "Farbpalette", "Paleta de colores"},
    {683, "Temperature Scale Parameters", "Parameter der Temperaturskala",
     "Parámetros de escala de temperatura"},
    {158, "Camera Defined", "Kameraeinstellung", "Definido por la cámara"},
    {140, "Auto Scale", "Automatische Skalierung", "Escala automática"},
    {360, "Manual", "Manuell", "Manual"},
    {164, "Celsius", "Celsius", "Celsius"},
    {298, "Fahrenheit", "Fahrenheit", "Fahrenheit"},

    // Download window: palette bar and text band options ("<321> <218>", "<321> <382>/<362>")
    {136, "Attach Pallete Bar to Images", "Palettenleiste an Bilder anfügen",
     "Añadir barra de paleta a las imágenes"},
    {321, "Image", "Bild", "Imagen"},
    {218, "Date", "Datum", "Fecha"},
    {609, "Time", "Uhrzeit", "Hora"},
    {271, "Emissivity", "Emissionsgrad", "Emisividad"},
    {382, "Min", "Min", "Mín"},
    {362, "Max", "Max", "Máx"},
    {676, "Image Annotation (Memo)", "Bildanmerkung (Notiz)", "Anotación de imagen (nota)"},
    {648, "Visible Light Image", "Echtbild", "Imagen de luz visible"},

    // Text band of the exported pictures ("<386> : 21.5 °C", "<375> : memo")
    {386, "Min Temp", "Min. Temp.", "Temp. mín."},
    {366, "Max Temp", "Max. Temp.", "Temp. máx."},
    {375, "Memo", "Notiz", "Nota"},

    // Download window: status line
    {690, "Initializing Camera", "Kamera wird initialisiert", "Inicializando cámara"},
    {679, "Retrieving Camera Information", "Kamerainformationen werden abgerufen",
     "Obteniendo información de la cámara"},
    {692, "Ready", "Bereit", "Listo"},
    {681, "Select Image Format", "Bildformat auswählen", "Seleccione el formato de imagen"},
    {675, "Failed to Read Camera Info", "Kamerainformationen konnten nicht gelesen werden",
     "No se pudo leer la información de la cámara"},
    {691, "Error Initializing Camera", "Fehler beim Initialisieren der Kamera",
     "Error al inicializar la cámara"},
    {667, "Abort Pending", "Abbruch angefordert", "Cancelación pendiente"},
    {710, "Target folder gone - home folder chosen", "Zielordner fehlt - Benutzerordner gewählt",
     "Carpeta de destino no existe - se usa la personal"},
    // A remembered target folder that cannot be used, and no home folder to stand in for it
    {767, "Target is not a folder - home folder chosen", "Ziel ist kein Ordner - Benutzerordner gewählt",
     "El destino no es una carpeta - se usa la personal"},
    {768, "Target path not full - home folder chosen", "Zielpfad unvollständig - Benutzerordner gewählt",
     "Ruta de destino incompleta - se usa la personal"},
    {769, "No home folder - choose a target folder", "Kein Benutzerordner - Zielordner wählen",
     "Sin carpeta personal - elija una de destino"},
    {772, "Choose a target folder under Target Options first.",
     "Wählen Sie zuerst unter Zieloptionen einen Zielordner.",
     "Elija primero una carpeta de destino en Opciones de destino."},

    // Download runs: status line
    {672, "Downloading", "Herunterladen", "Descargando"},
    {673, "Error - Downloading Aborted", "Fehler - Download abgebrochen", "Error - Descarga cancelada"},
    {668, "Download Aborted", "Download abgebrochen", "Descarga cancelada"},
    {670, "Download Complete ", "Download abgeschlossen ", "Descarga completada "},
    {674, "Download Complete - Some Images Not Converted", "Download abgeschlossen - nicht alle Bilder umgewandelt",
     "Descarga completada - algunas imágenes sin convertir"},
    // Download.ini that a full disk or a missing folder refused
    {700, "The download settings could not be saved:", "Die Download-Einstellungen konnten nicht gespeichert werden:",
     "No se pudo guardar la configuración de descarga:"},
    // The card read left files or folders out of the listing (%1 of them).
    {720, "Ready - %1 Files or Folders Cannot Be Downloaded", "Bereit - %1 Dateien oder Ordner nicht herunterladbar",
     "Listo - %1 archivos o carpetas no descargables"},
    {721, "Download Incomplete - %1 Files or Folders Not Downloaded",
     "Download unvollständig - %1 Dateien oder Ordner nicht heruntergeladen",
     "Descarga incompleta - %1 archivos o carpetas sin descargar"},
    // The same for one entry left out
    {777, "Ready - %1 File or Folder Cannot Be Downloaded", "Bereit - %1 Datei oder Ordner nicht herunterladbar",
     "Listo - %1 archivo o carpeta no descargable"},
    {778, "Download Incomplete - %1 File or Folder Not Downloaded",
     "Download unvollständig - %1 Datei oder Ordner nicht heruntergeladen",
     "Descarga incompleta - %1 archivo o carpeta sin descargar"},
    // A run with entries left out (%1) and images whose pictures were not made (%2).
    {771, "Incomplete - %1 Not Downloaded, %2 Not Converted", "Unvollständig - %1 nicht geladen, %2 nicht umgewandelt",
     "Incompleta - %1 sin descargar, %2 sin convertir"},
    // A downloaded file the disk refused ("<770>" CR LF path CR LF the system's reason)
    {770, "The file could not be saved on this computer:",
     "Die Datei konnte nicht auf diesem Computer gespeichert werden:",
     "No se pudo guardar el archivo en este equipo:"},
    // An image left unconverted as its visible-light picture could not be written for the
    // conversion ("<780>" CR LF path CR LF the system's reason)
    {780, "The visible-light picture could not be prepared for the conversion:",
     "Das Echtbild konnte für die Umwandlung nicht vorbereitet werden:",
     "No se pudo preparar la imagen de luz visible para la conversión:"},
    // A BMP or JPEG of a conversion that was not written ("<781>" CR LF the failure)
    {781, "A converted picture could not be saved:", "Ein umgewandeltes Bild konnte nicht gespeichert werden:",
     "No se pudo guardar una imagen convertida:"},
    // Why a converted picture was not written
    {782, "Nothing to write", "Nichts zu schreiben", "Nada que escribir"},
    {783, "Cannot encode the picture: %1", "Das Bild kann nicht kodiert werden: %1", "No se puede codificar la imagen: %1"},
    {784, "not a true-colour picture", "kein Echtfarbenbild", "no es una imagen de color verdadero"},
    {785, "The file is read-only: %1", "Die Datei ist schreibgeschützt: %1", "El archivo es de solo lectura: %1"},
    {786, "Cannot write %1: %2", "%1 kann nicht geschrieben werden: %2", "No se puede escribir %1: %2"},
    {787, "There is no picture to save", "Es gibt kein Bild zum Speichern", "No hay ninguna imagen que guardar"},
    {788, "Unknown picture file format %1", "Unbekanntes Bilddateiformat %1", "Formato de archivo de imagen desconocido %1"},
    // palette.dta that cannot be read, told at start (%1 the reason) and when a run ends ("<761>"
    // CR LF one image a line; 491 for one image)
    {760, "The palette file palette.dta cannot be read (%1). Images are downloaded without BMP or JPEG pictures.",
     "Die Palettendatei palette.dta kann nicht gelesen werden (%1). Aufnahmen werden ohne BMP- oder JPEG-Bilder heruntergeladen.",
     "No se puede leer el archivo de paletas palette.dta (%1). Las imágenes se descargan sin archivos BMP ni JPEG."},
    {761, "These images were downloaded without BMP or JPEG pictures, as the palette file palette.dta cannot be read:",
     "Diese Aufnahmen wurden ohne BMP- oder JPEG-Bilder heruntergeladen, da die Palettendatei palette.dta nicht "
     "gelesen werden kann:",
     "Estas imágenes se descargaron sin archivos BMP ni JPEG, ya que no se puede leer el archivo de paletas "
     "palette.dta:"},
    // Downloaded images that could not be read for their conversion, one and several ("<762>"
    // CR LF each path and its reason, one a line); the reason of a file too short for an image
    // (%1 its length, %2 the least an image takes)
    {762, "A downloaded image could not be read for the conversion:",
     "Eine heruntergeladene Aufnahme konnte für die Umwandlung nicht gelesen werden:",
     "No se pudo leer una imagen descargada para la conversión:"},
    {763, "These downloaded images could not be read for the conversion:",
     "Diese heruntergeladenen Aufnahmen konnten für die Umwandlung nicht gelesen werden:",
     "No se pudieron leer estas imágenes descargadas para la conversión:"},
    {107, "the file is %1 bytes long, shorter than a SIT image (at least %2)",
     "die Datei ist %1 Byte lang, kürzer als eine SIT-Aufnahme (mindestens %2)",
     "el archivo tiene %1 bytes, menos que una imagen SIT (como mínimo %2)"},
    // Several BMP or JPEG pictures of a run that were not written (as 781)
    {789, "These converted pictures could not be saved:", "Diese umgewandelten Bilder konnten nicht gespeichert werden:",
     "No se pudieron guardar estas imágenes convertidas:"},

    // Overwrite dialog ("<597>:" then the file name)
    {188, "Confirm File Replace", "Ersetzen der Datei bestätigen", "Confirmar reemplazo de archivo"},
    {597, "This folder already contains a file named", "Dieser Ordner enthält bereits eine Datei namens",
     "Esta carpeta ya contiene un archivo llamado"},
    {651, "Would you like to replace the existing file with the downloaded one?",
     "Möchten Sie die vorhandene Datei durch die heruntergeladene ersetzen?",
     "¿Desea reemplazar el archivo existente por el descargado?"},
    {653, "Yes", "Ja", "Sí"},
    {654, "Yes to All", "Ja, alle", "Sí a todo"},
    {409, "No", "Nein", "No"},
    {410, "No to All", "Nein, keine", "No a todo"},
    {160, "Cancel", "Abbrechen", "Cancelar"},
    // The overwrite question's picture, as screen readers name it
    {516, "Question", "Frage", "Pregunta"},

    // The platform layer's messages that Camfetch shows (see camfetchPlatformMessageIds)
    // A folder chosen in a folder list that went (%1 the folder)
    {466, "The folder %1 no longer exists: it was renamed or removed. No folder is chosen in its place; choose one.",
     "Der Ordner %1 existiert nicht mehr: Er wurde umbenannt oder entfernt. An seiner Stelle ist kein Ordner gewählt; wählen Sie einen.",
     "La carpeta %1 ya no existe: se le cambió el nombre o se eliminó. No hay ninguna carpeta elegida en su lugar; elija una."},
    {740, "No picture", "Kein Bild", "Sin imagen"},
    {741, "Picture of %1 by %2 pixels, %3 bits per pixel", "Bild von %1 × %2 Pixeln, %3 Bit pro Pixel",
     "Imagen de %1 por %2 píxeles, %3 bits por píxel"},
    {750, "The settings file %1 was not read (%2). The program goes on with its default settings and leaves that file as it is.",
     "Die Einstellungsdatei %1 wurde nicht gelesen (%2). Das Programm arbeitet mit seinen Standardeinstellungen weiter und lässt diese Datei, wie sie ist.",
     "No se leyó el archivo de configuración %1 (%2). El programa sigue con su configuración predeterminada y deja ese archivo como está."},
    {751, "not a regular file",
     "keine normale Datei",
     "no es un archivo normal"},
    {752, "the file is %1 bytes long, longer than any such file (at most %2)",
     "die Datei ist %1 Byte lang, länger als jede solche Datei (höchstens %2)",
     "el archivo tiene %1 bytes, más que cualquier archivo de este tipo (como máximo %2)"},
    // The camera control's library that the registration names and that was not loaded (%1 the file, %2 why)
    {754, "The camera control's library %1 was not loaded (%2).",
     "Die Bibliothek der Kamerasteuerung %1 wurde nicht geladen (%2).",
     "No se cargó la biblioteca del control de la cámara %1 (%2)."},
    {753, "its symbolic links lead round in a loop", "seine symbolischen Verknüpfungen führen im Kreis",
     "sus enlaces simbólicos forman un bucle"},
    // A link of another user in a folder that is sticky and writable by all, not followed (%1 the link)
    {101, "the link %1 belongs to another user and lies in a folder that every user may write to; such a link is not followed",
     "die Verknüpfung %1 gehört einem anderen Benutzer und liegt in einem Ordner, in den alle Benutzer schreiben dürfen; einer solchen Verknüpfung wird nicht gefolgt",
     "el enlace %1 pertenece a otro usuario y está en una carpeta en la que todos los usuarios pueden escribir; no se sigue un enlace así"},
    // Why palette.dta cannot be read (in 760)
    {755, "it is missing", "sie fehlt", "falta"},
    {756, "it holds %1 byte instead of %2", "sie enthält %1 Byte statt %2", "contiene %1 byte en lugar de %2"},
    {757, "it holds %1 bytes instead of %2", "sie enthält %1 Byte statt %2", "contiene %1 bytes en lugar de %2"},
    // Why the camera control was not created, and why it did not load its transport library
    {758, "The control %1 is not registered.", "Die Steuerung %1 ist nicht registriert.",
     "El control %1 no está registrado."},
    {759, "%1 is not a control library.", "%1 ist keine Steuerungsbibliothek.", "%1 no es una biblioteca de control."},
    {764, "%1 does not serve %2.", "%1 stellt %2 nicht bereit.", "%1 no proporciona %2."},
    {765, "Cannot load the library [%1]", "Die Bibliothek kann nicht geladen werden [%1]",
     "No se puede cargar la biblioteca [%1]"},
    // No home folder to keep the settings in, told once at start
    {766, "Your settings cannot be kept: no home folder was found to keep them in. The program works with its default "
          "settings.",
     "Ihre Einstellungen können nicht gespeichert werden: Es wurde kein Benutzerordner gefunden, in dem sie bleiben "
     "könnten. Das Programm arbeitet mit seinen Standardeinstellungen.",
     "No se puede guardar su configuración: no se encontró ninguna carpeta personal donde guardarla. El programa "
     "trabaja con su configuración predeterminada."},
    // The config folder that is no folder, told once for all its files
    {421, "The settings folder %1 cannot hold the settings (%2). The program goes on with its default settings and leaves "
          "that folder as it is.",
     "Der Einstellungsordner %1 kann die Einstellungen nicht aufnehmen (%2). Das Programm arbeitet mit seinen "
     "Standardeinstellungen weiter und lässt diesen Ordner, wie er ist.",
     "La carpeta de configuración %1 no puede guardar la configuración (%2). El programa sigue con su configuración "
     "predeterminada y deja esa carpeta como está."},
    // A file in place that the system did not confirm on disk ("<773>" CR LF path CR LF the
    // system's reason); downloads and converted pictures of a run in that case ("<790>" or
    // "<791>" then path and reason, a line each), and the downloaded images kept for them
    {773, "The file was written; the system could not confirm that it is safe on disk.",
     "Die Datei wurde geschrieben; das System konnte nicht bestätigen, dass sie sicher auf dem Datenträger steht.",
     "El archivo se escribió; el sistema no pudo confirmar que esté a salvo en el disco."},
    {790, "These downloaded files were written; the system could not confirm that they are safe on disk:",
     "Diese heruntergeladenen Dateien wurden geschrieben; das System konnte nicht bestätigen, dass sie sicher auf dem "
     "Datenträger stehen:",
     "Estos archivos descargados se escribieron; el sistema no pudo confirmar que estén a salvo en el disco:"},
    {791, "These converted pictures were written; the system could not confirm that they are safe on disk:",
     "Diese umgewandelten Bilder wurden geschrieben; das System konnte nicht bestätigen, dass sie sicher auf dem "
     "Datenträger stehen:",
     "Estas imágenes convertidas se escribieron; el sistema no pudo confirmar que estén a salvo en el disco:"},
    // Why the settings store was not read or changed
    {411, "not UTF-8 text", "kein UTF-8-Text", "no es texto UTF-8"},
    {412, "another program was still changing the settings after %1 seconds; try again",
     "ein anderes Programm änderte die Einstellungen nach %1 Sekunden noch immer; versuchen Sie es erneut",
     "otro programa seguía cambiando la configuración después de %1 segundos; inténtelo de nuevo"},
    {792, "Their downloaded images are kept.", "Die heruntergeladenen Aufnahmen dazu bleiben erhalten.",
     "Se conservan las imágenes descargadas correspondientes."},
    // A setting whose value would not stand on its line of a settings file (%%1 its name, %%2 the
    // file), and why a file was not written where a folder stands under its name
    {486, "The setting \"%1\" was not kept for the next start: its value holds a line break, and %2 keeps each "
          "setting on one line. The next start takes the value kept before, or the default.",
     "Die Einstellung \"%1\" wurde nicht für den nächsten Start gespeichert: Ihr Wert enthält einen Zeilenumbruch, "
     "und %2 führt jede Einstellung auf einer Zeile. Beim nächsten Start gilt der zuvor gespeicherte Wert oder die "
     "Voreinstellung.",
     "El ajuste \"%1\" no se guardó para el próximo inicio: su valor contiene un salto de línea y %2 guarda cada "
     "ajuste en una sola línea. En el próximo inicio se usa el valor guardado antes o el predeterminado."},
    {487, "a folder of this name stands in its place",
     "an ihrer Stelle steht ein Ordner dieses Namens",
     "en su lugar hay una carpeta con ese nombre"},
    // Why a file of a camera folder was not saved: a file stands where that folder is made
    {106, "a file stands where its folder goes", "an der Stelle ihres Ordners steht eine Datei",
     "en el lugar de su carpeta hay un archivo"},
    // The download window's target folder, as a setting that was not kept
    {488, "Target Folder", "Zielordner", "Carpeta de destino"},
    // A run whose images were downloaded but not all converted (%1 of them), one and several
    {489, "%1 Image Not Converted", "%1 Bild nicht umgewandelt", "%1 imagen sin convertir"},
    {490, "%1 Images Not Converted", "%1 Bilder nicht umgewandelt", "%1 imágenes sin convertir"},
    // The images of a run left without pictures, one and several (the heading, then one path a line)
    {491, "This image was downloaded without BMP or JPEG pictures, as the palette file palette.dta cannot be read:",
     "Diese Aufnahme wurde ohne BMP- oder JPEG-Bilder heruntergeladen, da die Palettendatei palette.dta nicht "
     "gelesen werden kann:",
     "Esta imagen se descargó sin archivos BMP ni JPEG, ya que no se puede leer el archivo de paletas palette.dta:"},
    {492, "This image was not converted:", "Diese Aufnahme wurde nicht umgewandelt:", "Esta imagen no se convirtió:"},
    {493, "These images were not converted:", "Diese Aufnahmen wurden nicht umgewandelt:",
     "Estas imágenes no se convirtieron:"},
    // Several files of a run that could not be saved (as 770, a path and a reason each)
    {494, "These files could not be saved on this computer:",
     "Diese Dateien konnten nicht auf diesem Computer gespeichert werden:",
     "No se pudieron guardar estos archivos en este equipo:"},
    // The camera's device that did not open ("<446>" CR LF the device CR LF why CR LF "<447>"),
    // and why
    {446, "The camera's device could not be opened:", "Das Gerät der Kamera konnte nicht geöffnet werden:",
     "No se pudo abrir el dispositivo de la cámara:"},
    {447, "The camera's device is named in portlink.conf in the settings folder or by the variable PORTLINK_DEVICE.",
     "Das Gerät der Kamera wird in portlink.conf im Einstellungsordner oder durch die Variable PORTLINK_DEVICE angegeben.",
     "El dispositivo de la cámara se indica en portlink.conf, en la carpeta de configuración, o con la variable "
     "PORTLINK_DEVICE."},
    {448, "there is no such device: is the camera connected and switched on?",
     "ein solches Gerät gibt es nicht: Ist die Kamera angeschlossen und eingeschaltet?",
     "no existe tal dispositivo: ¿está la cámara conectada y encendida?"},
    {449, "it is a regular file, not the camera's serial port",
     "es ist eine normale Datei, nicht die serielle Schnittstelle der Kamera",
     "es un archivo normal, no el puerto serie de la cámara"},
    {450, "it is a pipe (FIFO), not the camera's serial port",
     "es ist eine Pipe (FIFO), nicht die serielle Schnittstelle der Kamera",
     "es una tubería (FIFO), no el puerto serie de la cámara"},
    {451, "it is a folder, not the camera's serial port",
     "es ist ein Ordner, nicht die serielle Schnittstelle der Kamera",
     "es una carpeta, no el puerto serie de la cámara"},
    {452, "it is a socket, not the camera's serial port",
     "es ist ein Socket, nicht die serielle Schnittstelle der Kamera",
     "es un socket, no el puerto serie de la cámara"},
    {453, "it is a device that takes no serial line settings, not the camera's serial port",
     "es ist ein Gerät, das keine Einstellungen einer seriellen Leitung annimmt, nicht die serielle Schnittstelle der Kamera",
     "es un dispositivo que no admite ajustes de línea serie, no el puerto serie de la cámara"},
    // Colour bars, as screen readers name them
    {517, "Palette bar, %1", "Palettenleiste, %1", "Barra de paleta, %1"},
    {518, "Colour scale", "Farbskala", "Escala de colores"},
    // Message boxes' icons, as screen readers name them
    {129, "Warning", "Warnung", "Advertencia"},
    {130, "Information", "Information", "Información"},
    {131, "Question", "Frage", "Pregunta"},
    {132, "Error", "Fehler", "Error"},
};

static_assert(hasUniqueIdsWithin(texts, 101, 799));

constexpr auto entries = expandLanguages(texts);

// The preview of the download window describes its picture to screen readers; a settings
// file that was not read, a converted picture that was not written, palette.dta and the
// camera control are named with the reason why. The messages left out here take Viewer's
// wording in the same language.
constexpr PlatformMessageId camfetchPlatformMessageIds[] = {
    {PlatformMessage::NoPicture, 740},
    {PlatformMessage::PictureDescription, 741},
    {PlatformMessage::SettingsFileRefused, 750},
    {PlatformMessage::NotARegularFile, 751},
    {PlatformMessage::FileTooLong, 752},
    {PlatformMessage::LinkLoop, 753},
    {PlatformMessage::ForeignLinkInSharedFolder, 101},
    {PlatformMessage::NothingToWrite, 782},
    {PlatformMessage::CannotEncodePicture, 783},
    {PlatformMessage::NotTrueColour, 784},
    {PlatformMessage::ReadOnlyFile, 785},
    {PlatformMessage::CannotWrite, 786},
    {PlatformMessage::NoPictureToSave, 787},
    {PlatformMessage::UnknownPictureFormat, 788},
    {PlatformMessage::PaletteFileMissing, 755},
    {PlatformMessage::PaletteFileHoldsOneByte, 756},
    {PlatformMessage::PaletteFileHoldsBytes, 757},
    {PlatformMessage::WrittenNotConfirmed, 773},
    {PlatformMessage::ControlNotRegistered, 758},
    {PlatformMessage::ControlLibraryNotLoaded, 754},
    {PlatformMessage::NotAControlLibrary, 759},
    {PlatformMessage::ControlNotServed, 764},
    {PlatformMessage::TransportLibraryNotLoaded, 765},
    {PlatformMessage::SettingsCannotBeKept, 766},
    {PlatformMessage::SettingNotKept, 486},
    {PlatformMessage::FolderInPlace, 487},
    {PlatformMessage::CameraDeviceMissing, 448},
    {PlatformMessage::CameraDeviceIsRegularFile, 449},
    {PlatformMessage::CameraDeviceIsPipe, 450},
    {PlatformMessage::CameraDeviceIsFolder, 451},
    {PlatformMessage::CameraDeviceIsSocket, 452},
    {PlatformMessage::CameraDeviceNotATerminal, 453},
    {PlatformMessage::ChosenFolderGone, 466},
    {PlatformMessage::PaletteBar, 517},
    {PlatformMessage::ColourScale, 518},
    {PlatformMessage::SettingsFolderRefused, 421},
    {PlatformMessage::NotUtf8Text, 411},
    {PlatformMessage::SettingsBusy, 412},
    {PlatformMessage::MessageIsWarning, 129},
    {PlatformMessage::MessageIsInformation, 130},
    {PlatformMessage::MessageIsQuestion, 131},
    {PlatformMessage::MessageIsError, 132},
};
} // namespace

const StringTable &camfetchStringTable()
{
    static const StringTable table(entries, camfetchPlatformMessageIds);
    return table;
}
