#include "common/strings/LocalizedText.h"
#include "common/strings/ProgramStringTables.h"

namespace {
constexpr LocalizedText texts[] = {
    // Splash window ("<101> 104" is the build line); the notice line also shows in the
    // lens calculator
    {131, "Orsen", "Orsen", "Orsen"},
    {130, "Lens Calculator", "Objektivrechner", "Calculadora de lentes"},
    {104, "© Velnor. All rights reserved.", "© Velnor. Alle Rechte vorbehalten.",
     "© Velnor. Todos los derechos reservados."},
    {101, "Build", "Build", "Compilación"},
    // The logo of the splash and the calculator, as screen readers name it
    {193, "Pyrelle Focalis", "Pyrelle Focalis", "Pyrelle Focalis"},

    // Lens calculator: lens group
    {129, "Lens", "Objektiv", "Lente"},
    {135, "Select Camera / Lens", "Kamera / Objektiv auswählen", "Seleccione cámara / lente"},
    {113, "Enter Lens Horizontal Field of View in Degrees",
     "Horizontales Sichtfeld des Objektivs in Grad eingeben",
     "Introduzca el campo de visión horizontal de la lente en grados"},
    {114, "Enter Lens Vertical Field of View  in Degrees",
     "Vertikales Sichtfeld des Objektivs in Grad eingeben",
     "Introduzca el campo de visión vertical de la lente en grados"},
    {105, "Degrees Horizontal", "Grad horizontal", "Grados en horizontal"},
    {106, "Degrees Vertical", "Grad vertikal", "Grados en vertical"},
    {125, "Focus Parameters", "Fokusparameter", "Parámetros de enfoque"},

    // Lens calculator: detector group
    {107, "Detector Pixels", "Detektorpixel", "Píxeles del detector"},
    {109, "Enter Camera Horizontal Detector Size (in pixels)",
     "Horizontale Detektorgröße der Kamera eingeben (in Pixel)",
     "Introduzca el tamaño horizontal del detector de la cámara (en píxeles)"},
    {110, "Enter Camera Vertical Detector Size (in pixels)",
     "Vertikale Detektorgröße der Kamera eingeben (in Pixel)",
     "Introduzca el tamaño vertical del detector de la cámara (en píxeles)"},
    {126, "Horizontal", "Horizontal", "Horizontal"},
    {141, "Vertical", "Vertikal", "Vertical"},

    // Lens calculator: distance and target groups (tool-tips "<111> <unit>", "<117> <unit>")
    {108, "Distance to Target", "Entfernung zum Objekt", "Distancia al objetivo"},
    {111, "Enter Distance to Target in", "Entfernung zum Objekt eingeben in",
     "Introduzca la distancia al objetivo en"},
    {136, "Select Distance to Target Units", "Einheit der Entfernung zum Objekt auswählen",
     "Seleccione las unidades de distancia al objetivo"},
    {138, "Target Size", "Objektgröße", "Tamaño del objetivo"},
    {116, "Enter Target Horizontal Size", "Horizontale Objektgröße eingeben",
     "Introduzca el tamaño horizontal del objetivo"},
    {117, "Enter Target Horizontal Size in", "Horizontale Objektgröße eingeben in",
     "Introduzca el tamaño horizontal del objetivo en"},
    {118, "Enter Target Vertical Size", "Vertikale Objektgröße eingeben",
     "Introduzca el tamaño vertical del objetivo"},
    {119, "Enter Target Vertical Size in", "Vertikale Objektgröße eingeben in",
     "Introduzca el tamaño vertical del objetivo en"},
    {139, "Target Size Units", "Einheit der Objektgröße", "Unidades del tamaño del objetivo"},

    // Lens calculator: unit lists (the calculation goes by list position, not by text)
    {158, "Inches", "Inches", "Pulgadas"},
    {159, "Feet", "Feet", "Pies"},
    {160, "Millimeters", "Millimeter", "Milímetros"},
    {161, "Meters", "Meter", "Metros"},

    // Lens calculator: buttons
    {123, "F5 - Calculate", "F5 - Berechnen", "F5 - Calcular"},
    {102, "Calculate Camera / Lens Information", "Kamera- / Objektivdaten berechnen",
     "Calcular datos de cámara / lente"},
    {124, "F8 - Print", "F8 - Drucken", "F8 - Imprimir"},
    {134, "Print Calculated Results", "Berechnete Ergebnisse drucken", "Imprimir resultados calculados"},
    {121, "Exit", "Beenden", "Salir"},
    {122, "Exit Program", "Programm beenden", "Salir del programa"},

    // Report sheet: labels and units
    {143, "Field of View Horizontal", "Sichtfeld horizontal", "Campo de visión horizontal"},
    {144, "Field of View Vertical", "Sichtfeld vertikal", "Campo de visión vertical"},
    {145, "IFOV (Pixel Size) Horizontal", "IFOV (Pixelgröße) horizontal",
     "IFOV (tamaño de píxel) horizontal"},
    {146, "IFOV (Pixel Size) Vertical", "IFOV (Pixelgröße) vertikal", "IFOV (tamaño de píxel) vertical"},
    {147, "MFOV (Measurable) Horizontal", "MFOV (messbar) horizontal", "MFOV (medible) horizontal"},
    {148, "MFOV (Measurable) Vertical", "MFOV (messbar) vertikal", "MFOV (medible) vertical"},
    {149, "Detector Horizontal", "Detektor horizontal", "Detector horizontal"},
    {150, "Detector Vertical", "Detektor vertikal", "Detector vertical"},
    {162, "Width of Target", "Breite des Objekts", "Ancho del objetivo"},
    {163, "Height of Target", "Höhe des Objekts", "Alto del objetivo"},
    {151, "Number of Pixels Target Horizontal", "Anzahl Pixel auf dem Objekt horizontal",
     "Número de píxeles del objetivo en horizontal"},
    {152, "Percent of Pixels Target Horizontal", "Prozent Pixel auf dem Objekt horizontal",
     "Porcentaje de píxeles del objetivo en horizontal"},
    {153, "Number of Pixels Target Vertical", "Anzahl Pixel auf dem Objekt vertikal",
     "Número de píxeles del objetivo en vertical"},
    {154, "Percent of Pixels Target Vertical", "Prozent Pixel auf dem Objekt vertikal",
     "Porcentaje de píxeles del objetivo en vertical"},
    {155, "Degrees", "Grad", "Grados"},
    {156, "Pixels", "Pixel", "Píxeles"},
    {157, "Percent of Full Screen", "Prozent des Vollbilds", "Porcentaje de la pantalla completa"},

    // The report sheet's name, also the name proposed for its PDF file, and what printing it may answer
    {170, "Lens Report", "Objektivbericht", "Informe de la lente"},
    {171, "The report could not be printed.", "Der Bericht konnte nicht gedruckt werden.",
     "No se pudo imprimir el informe."},
    {194, "The report could not be written to %1: %2.", "Der Bericht konnte nicht in %1 geschrieben werden: %2.",
     "No se pudo escribir el informe en %1: %2."},
    // Contact lines of the splash window
    {173, "Orsen Thermal Imaging", "Orsen Wärmebildtechnik", "Orsen Termografía"},
    {174, "Service and calibration of Pyrelle cameras", "Service und Kalibrierung von Pyrelle-Kameras",
     "Servicio y calibración de cámaras Pyrelle"},
    // The platform layer's messages that Focalis shows (see focalisPlatformMessageIds)
    {175, "PDF Files", "PDF-Dateien", "Archivos PDF"},
    {195, "the temporary folder %1 could not hold the printed pages (%2)",
     "der temporäre Ordner %1 konnte die gedruckten Seiten nicht aufnehmen (%2)",
     "la carpeta temporal %1 no pudo guardar las páginas impresas (%2)"},
    {196, "the printer did not finish the PDF file", "der Drucker hat die PDF-Datei nicht fertiggestellt",
     "la impresora no terminó el archivo PDF"},
    {180, "The settings file %1 was not read (%2). The program goes on with its default settings and leaves that file as it is.",
     "Die Einstellungsdatei %1 wurde nicht gelesen (%2). Das Programm arbeitet mit seinen Standardeinstellungen weiter und lässt diese Datei, wie sie ist.",
     "No se leyó el archivo de configuración %1 (%2). El programa sigue con su configuración predeterminada y deja ese archivo como está."},
    {181, "not a regular file",
     "keine normale Datei",
     "no es un archivo normal"},
    {182, "the file is %1 bytes long, longer than any such file (at most %2)",
     "die Datei ist %1 Byte lang, länger als jede solche Datei (höchstens %2)",
     "el archivo tiene %1 bytes, más que cualquier archivo de este tipo (como máximo %2)"},
    {183, "its symbolic links lead round in a loop", "seine symbolischen Verknüpfungen führen im Kreis",
     "sus enlaces simbólicos forman un bucle"},
    // A link of another user in a folder that is sticky and writable by all, not followed (%1 the link)
    {103, "the link %1 belongs to another user and lies in a folder that every user may write to; such a link is not followed",
     "die Verknüpfung %1 gehört einem anderen Benutzer und liegt in einem Ordner, in den alle Benutzer schreiben dürfen; einer solchen Verknüpfung wird nicht gefolgt",
     "el enlace %1 pertenece a otro usuario y está en una carpeta en la que todos los usuarios pueden escribir; no se sigue un enlace así"},
    // A lens table that was not read at start (%1 the file, %2 why)
    {184, "The lens table %1 was not read (%2). The program goes on without its lenses; a lens can still be typed in.",
     "Die Objektivtabelle %1 wurde nicht gelesen (%2). Das Programm arbeitet ohne ihre Objektive weiter; ein Objektiv kann weiterhin eingegeben werden.",
     "No se leyó la tabla de lentes %1 (%2). El programa sigue sin sus lentes; aún se puede escribir una lente."},
    // No home folder to keep the settings in, told once at start; a report PDF in place that
    // the system did not confirm on disk ("<186>" CR LF path CR LF the system's reason)
    {185, "Your settings cannot be kept: no home folder was found to keep them in. The program works with its default "
          "settings.",
     "Ihre Einstellungen können nicht gespeichert werden: Es wurde kein Benutzerordner gefunden, in dem sie bleiben "
     "könnten. Das Programm arbeitet mit seinen Standardeinstellungen.",
     "No se puede guardar su configuración: no se encontró ninguna carpeta personal donde guardarla. El programa "
     "trabaja con su configuración predeterminada."},
    // The config folder that is no folder, told once for all its files
    {166, "The settings folder %1 cannot hold the settings (%2). The program goes on with its default settings and leaves "
          "that folder as it is.",
     "Der Einstellungsordner %1 kann die Einstellungen nicht aufnehmen (%2). Das Programm arbeitet mit seinen "
     "Standardeinstellungen weiter und lässt diesen Ordner, wie er ist.",
     "La carpeta de configuración %1 no puede guardar la configuración (%2). El programa sigue con su configuración "
     "predeterminada y deja esa carpeta como está."},
    {186, "The file was written; the system could not confirm that it is safe on disk.",
     "Die Datei wurde geschrieben; das System konnte nicht bestätigen, dass sie sicher auf dem Datenträger steht.",
     "El archivo se escribió; el sistema no pudo confirmar que esté a salvo en el disco."},
    // A setting whose value would not stand on its line of a settings file (%%1 its name, %%2 the
    // file), and why a file was not written where a folder stands under its name
    {191, "The setting \"%1\" was not kept for the next start: its value holds a line break, and %2 keeps each "
          "setting on one line. The next start takes the value kept before, or the default.",
     "Die Einstellung \"%1\" wurde nicht für den nächsten Start gespeichert: Ihr Wert enthält einen Zeilenumbruch, "
     "und %2 führt jede Einstellung auf einer Zeile. Beim nächsten Start gilt der zuvor gespeicherte Wert oder die "
     "Voreinstellung.",
     "El ajuste \"%1\" no se guardó para el próximo inicio: su valor contiene un salto de línea y %2 guarda cada "
     "ajuste en una sola línea. En el próximo inicio se usa el valor guardado antes o el predeterminado."},
    {192, "a folder of this name stands in its place",
     "an ihrer Stelle steht ein Ordner dieses Namens",
     "en su lugar hay una carpeta con ese nombre"},
    // A folder chosen in a folder list that went (%1 the folder)
    {189, "The folder %1 no longer exists: it was renamed or removed. No folder is chosen in its place; choose one.",
     "Der Ordner %1 existiert nicht mehr: Er wurde umbenannt oder entfernt. An seiner Stelle ist kein Ordner gewählt; wählen Sie einen.",
     "La carpeta %1 ya no existe: se le cambió el nombre o se eliminó. No hay ninguna carpeta elegida en su lugar; elija una."},
    // Why the settings store was not read or changed
    {164, "not UTF-8 text", "kein UTF-8-Text", "no es texto UTF-8"},
    {165, "another program was still changing the settings after %1 seconds; try again",
     "ein anderes Programm änderte die Einstellungen nach %1 Sekunden noch immer; versuchen Sie es erneut",
     "otro programa seguía cambiando la configuración después de %1 segundos; inténtelo de nuevo"},
    // What the file dialogs remember, not written back after a dialog ("<this>" CR LF the file CR
    // LF the system's reason)
    {137, "What the file dialogs remember (their last folders and view) could not be kept:",
     "Was sich die Dateidialoge merken (zuletzt benutzte Ordner und Ansicht), konnte nicht gespeichert werden:",
     "No se pudo guardar lo que recuerdan los diálogos de archivo (sus últimas carpetas y su vista):"},
    // Message boxes' icons, as screen readers name them
    {127, "Warning", "Warnung", "Advertencia"},
    {128, "Information", "Information", "Información"},
    {132, "Question", "Frage", "Pregunta"},
    {133, "Error", "Fehler", "Error"},
};

static_assert(hasUniqueIdsWithin(texts, 101, 199));

constexpr auto entries = expandLanguages(texts);

constexpr PlatformMessageId focalisPlatformMessageIds[] = {
    {PlatformMessage::PdfFiles, 175},
    {PlatformMessage::PdfScratchRefused, 195},
    {PlatformMessage::PdfNotFinished, 196},
    {PlatformMessage::SettingsFileRefused, 180},
    {PlatformMessage::NotARegularFile, 181},
    {PlatformMessage::FileTooLong, 182},
    {PlatformMessage::LinkLoop, 183},
    {PlatformMessage::ForeignLinkInSharedFolder, 103},
    {PlatformMessage::SettingsCannotBeKept, 185},
    {PlatformMessage::SettingsFolderRefused, 166},
    {PlatformMessage::WrittenNotConfirmed, 186},
    {PlatformMessage::SettingNotKept, 191},
    {PlatformMessage::FolderInPlace, 192},
    {PlatformMessage::ChosenFolderGone, 189},
    {PlatformMessage::NotUtf8Text, 164},
    {PlatformMessage::SettingsBusy, 165},
    {PlatformMessage::FileDialogStateNotKept, 137},
    {PlatformMessage::MessageIsWarning, 127},
    {PlatformMessage::MessageIsInformation, 128},
    {PlatformMessage::MessageIsQuestion, 132},
    {PlatformMessage::MessageIsError, 133},
};
} // namespace

const StringTable &focalisStringTable()
{
    static const StringTable table(entries, focalisPlatformMessageIds);
    return table;
}
