#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A profile carried to another computer, as a caregiver does it through the accessibility tree:
Parlima starts on a fresh data folder; the cards «YO», «QUERER», «AGUA» are pressed, reviewed and
saved as a phrase, and the profile is renamed; "Perfiles" → "Exportar copia" saves a copy through the
file dialog that appears (its file-name field set through AT-SPI's EditableText, its save button
pressed). Parlima quits and starts again on a second fresh data folder: editing is unlocked,
"Perfiles" → "Importar copia" opens that file through the file dialog, "Importar perfil" confirms, and
the saved phrase is found in "Guardados" → "Frases" and the profile's name in "Perfiles".
Boards travel too: in the first run "Tableros propios" → "Importar tableros…" opens a linked set of two
boards (.obz, written here) through the file dialog, its preview is accepted, and "Exportar tableros…"
saves them again as a package that holds the same boards, links and empty cells.

Run by CTest inside tests/run-tests.sh (private D-Bus session, keyring, PulseAudio null sink):
    screen_reader_e2e.sh PATH/TO/parlima profile_copy_e2e.py
"""
import json
import os
import zipfile
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from screen_reader_e2e import application, find, press, text_of, wait_for, walk

# The profile a fresh data folder starts with, and the name it is given before it is copied.
FRESH_PROFILE = "Perfil principal"
PROFILE_NAME = "Perfil de Ana"
PHRASE = "Yo quiero agua."
# Qt's own file dialog names its buttons in the language of the desktop.
SAVE_BUTTONS = ("Save", "Guardar")
OPEN_BUTTONS = ("Open", "Abrir")


class Parlima:
    """One run of the program on its own data folder, ended by quitting it."""

    def __init__(self, program, data):
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                           XDG_DATA_HOME=data)
        self.process = subprocess.Popen([program], env=environment)
        self.app = None

    def __enter__(self):
        try:
            self.app = wait_for("Parlima on the accessibility bus", application)
            wait_for("the card YO", lambda: find(self.app, "YO", pyatspi.ROLE_PUSH_BUTTON))
        except BaseException:
            self.process.kill()
            self.process.wait(30)
            raise
        return self

    def __exit__(self, failure, *_):
        if failure is None:
            self.quit()
            return
        ended = self.process.poll()
        if ended is not None:
            print(f"Parlima had ended with {ended}", file=sys.stderr)
        elif self.app is not None:
            # What the person would have seen when it failed.
            print("shown when it failed: " + ", ".join(shown_names(self.app)), file=sys.stderr)
        self.process.kill()
        self.process.wait(30)

    def quit(self):
        """Ends the program as the desktop does when the session closes, and waits until it is gone."""
        self.process.terminate()
        try:
            code = self.process.wait(30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("Parlima did not quit")
        assert code == 0, f"Parlima quit with {code}"
        # The next start must not find this one on the bus (it would hand over to it).
        wait_for("Parlima gone from the accessibility bus", lambda: application() is None)

    def menu(self, entry):
        press(wait_for("the menu", lambda: find(self.app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
        press(wait_for(f"the menu entry {entry}", lambda: find(self.app, entry)))

    def dialog(self, title):
        return wait_for(f"the dialog {title}", lambda: find(self.app, title, pyatspi.ROLE_DIALOG))

    def closed(self, title):
        wait_for(f"{title} closed", lambda: None if find(self.app, title, pyatspi.ROLE_DIALOG) else True)

    def button(self, parent, name):
        return wait_for(f"the button {name}", lambda: find(parent, name, pyatspi.ROLE_PUSH_BUTTON))

    def focus_window(self):
        """Gives the window the X focus (Xvfb has no window manager), so that typed keys reach it."""
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Parlima$", "windowfocus",
                        "--sync"], check=True, timeout=30)


def shown_names(root, limit=80):
    names = []
    for node in walk(root):
        try:
            if node.name and node.getState().contains(pyatspi.STATE_SHOWING):
                names.append(f"{node.getRoleName()} {node.name!r}")
        except Exception:
            continue
        if len(names) == limit:
            break
    return names


def named_containing(root, text, role=None):
    for node in walk(root):
        try:
            if text in node.name and (role is None or node.getRole() == role):
                if node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
        except Exception:
            continue
    return None


def editable_fields(root):
    fields = []
    for node in walk(root):
        try:
            state = node.getState()
            if node.getRole() == pyatspi.ROLE_TEXT and state.contains(pyatspi.STATE_EDITABLE) and \
                    state.contains(pyatspi.STATE_SHOWING):
                fields.append(node)
        except Exception:
            continue
    return fields


def file_name_field(chooser):
    """The chooser's one editable field: where the file's name (or a whole path) is typed."""
    fields = editable_fields(chooser)
    assert len(fields) == 1, "the file dialog has " + ", ".join(f"{f.name!r}" for f in fields) + \
        " as editable fields, not one file-name field"
    return fields[0]


def choose_file(app, title, path, buttons):
    """Works the file dialog titled @title: the path into its file-name field, then its button."""
    chooser = wait_for(f"the file dialog {title}", lambda: find(app, title))
    field = wait_for(f"the file-name field of {title}", lambda: file_name_field(chooser))
    proposed = text_of(field)
    field.queryEditableText().setTextContents(path)
    wait_for(f"{path} in the file-name field", lambda: text_of(field) == path)
    button = wait_for(f"the button {'/'.join(buttons)} of {title}",
                      lambda: next(filter(None, (find(chooser, name, pyatspi.ROLE_PUSH_BUTTON)
                                                 for name in buttons)), None))
    assert button.getState().contains(pyatspi.STATE_ENABLED), f"{button.name} of {title} is disabled"
    press(button)
    wait_for(f"the file dialog {title} closed", lambda: None if find(app, title) else True)
    return proposed


def save_phrase(parlima):
    app = parlima.app
    press(find(app, "YO", pyatspi.ROLE_PUSH_BUTTON))
    press(wait_for("the card QUERER", lambda: find(app, "QUERER", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for("the group Bebidas", lambda: find(app, "Abrir grupo Bebidas", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for("the card AGUA", lambda: find(app, "AGUA", pyatspi.ROLE_PUSH_BUTTON)))
    press(parlima.button(app, "Reproducir mensaje"))
    review = parlima.dialog("Oración para reproducir")
    first = wait_for("the first option", lambda: find(review, "Editar opción 1 antes de reproducir"))
    assert text_of(first) == PHRASE, f"the first option reads {text_of(first)!r}"
    press(parlima.button(review, "Guardar frase"))
    wait_for("the notice «Frase guardada»", lambda: find(app, "Frase guardada"))


def rename_profile(parlima, profiles):
    """Renames the active profile in the open profiles dialog, typing the name as a person does."""
    press(parlima.button(profiles, f"Renombrar {FRESH_PROFILE}"))
    naming = parlima.dialog("Renombrar perfil")
    field = wait_for("the name field", lambda: find(naming, "Nombre del perfil", pyatspi.ROLE_TEXT))
    wait_for("the name field focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    parlima.focus_window()
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a", "BackSpace"], check=True, timeout=30)
    subprocess.run(["xdotool", "type", "--delay", "50", PROFILE_NAME], check=True, timeout=60)
    wait_for(f"«{PROFILE_NAME}» typed", lambda: text_of(field) == PROFILE_NAME)
    subprocess.run(["xdotool", "key", "Return"], check=True, timeout=30)
    parlima.closed("Renombrar perfil")
    wait_for("the renamed profile", lambda: find(profiles, f"{PROFILE_NAME}, Perfil activo"))


def unlock_editing(parlima):
    parlima.menu("Desbloquear edición")
    confirmation = parlima.dialog("¿Desbloquear la edición?")
    press(parlima.button(confirmation, "Sí, desbloquear"))
    parlima.closed("¿Desbloquear la edición?")


def export_copy(parlima, target):
    app = parlima.app
    unlock_editing(parlima)
    parlima.menu("Perfiles")
    profiles = parlima.dialog("Perfiles")
    rename_profile(parlima, profiles)
    press(parlima.button(profiles, "Exportar copia"))
    groups = parlima.dialog("Exportar copia del perfil activo")
    for label in ("Preferencias de voz y accesibilidad", "Tarjetas personales", "Tableros, imágenes y audios",
                  "Favoritos y frases guardadas", "Acceso: pulsadores, escaneo y permanencia"):
        box = wait_for(f"the group {label}", lambda: find(groups, label, pyatspi.ROLE_CHECK_BOX))
        assert box.getState().contains(pyatspi.STATE_CHECKED), f"{label} is not ticked when the dialog opens"
    press(parlima.button(groups, "Elegir destino"))
    proposed = choose_file(app, "Guardar copia del perfil", target, SAVE_BUTTONS)
    assert proposed == "Parlima-perfil.json", f"the save dialog proposed {proposed!r}"
    wait_for("the status «Copia guardada.»", lambda: find(profiles, "Copia guardada."))
    press(parlima.button(profiles, "Cerrar"))
    parlima.closed("Perfiles")


def check_copy(path):
    """The file on disk is the readable copy, holding the phrase and the name and no history."""
    with open(path, "rb") as stored:
        copy = json.loads(stored.read().decode("utf-8"))
    assert copy["format"] == "parlima.profile" and copy["version"] == 1, f"not a profile copy: {copy!r}"
    assert copy["name"] == PROFILE_NAME, f"the copy names {copy['name']!r}"
    assert copy["sections"] == ["preferences", "vocabulary", "boards", "saved", "access"], copy["sections"]
    assert copy["access"]["version"] == 1, f"the copy carries no access settings: {copy.get('access')!r}"
    texts = [phrase["text"] for phrase in copy["library"]["phrases"]]
    assert texts == [PHRASE], f"the copy holds the phrases {texts!r}"
    assert copy["library"]["recent"] == [], "the copy carries the history"
    leftovers = [name for name in os.listdir(os.path.dirname(path)) if name != os.path.basename(path)]
    assert not leftovers, f"the save left {leftovers!r} beside the copy"


def import_copy(parlima, source):
    app = parlima.app
    unlock_editing(parlima)
    parlima.menu("Perfiles")
    profiles = parlima.dialog("Perfiles")
    press(parlima.button(profiles, "Importar copia"))
    choose_file(app, "Abrir copia del perfil", source, OPEN_BUTTONS)
    confirmation = parlima.dialog(f"Importar «{PROFILE_NAME}»")
    for line in (f"Se creará el perfil «{PROFILE_NAME}».", "Favoritos: 0 · Frases: 1",
                 "Acceso: pulsadores, escaneo y permanencia"):
        wait_for(f"the line {line}", lambda: find(confirmation, line))
    press(parlima.button(confirmation, "Importar perfil"))
    # The imported profile becomes the active one: the profiles dialog closes with the old session.
    parlima.closed("Perfiles")
    wait_for("the board of the imported profile", lambda: find(app, "YO", pyatspi.ROLE_PUSH_BUTTON))


def find_imported(parlima):
    app = parlima.app
    parlima.menu("Guardados")
    saved = parlima.dialog("Guardados")
    press(wait_for("the tab Frases", lambda: find(saved, "Frases")))
    phrase = wait_for(f"the saved phrase «{PHRASE}»", lambda: named_containing(saved, PHRASE))
    print(f"imported phrase found: {phrase.name!r}")
    # Its label is its own text, so a screen reader reads it once.
    assert phrase.name == PHRASE, f"the saved phrase reads {phrase.name!r}"
    press(parlima.button(saved, "Cerrar"))
    parlima.closed("Guardados")
    parlima.menu("Perfiles")
    profiles = parlima.dialog("Perfiles")
    wait_for(f"«{PROFILE_NAME}» as the active profile", lambda: find(profiles, f"{PROFILE_NAME}, Perfil activo"))
    wait_for("the fresh folder's own profile", lambda: find(profiles, FRESH_PROFILE))
    press(parlima.button(profiles, "Cerrar"))
    parlima.closed("Perfiles")


def write_board_set(path):
    """Two linked boards in an .obz: numeric button ids, a grid with an empty cell, a link each way."""
    home = {"format": "open-board-0.1", "id": "home", "name": "Inicio",
            "buttons": [{"id": 1, "label": "comida", "load_board": {"id": "food", "path": "boards/food.obf"}},
                        {"id": 2, "label": "hola", "vocalization": "hola, ¿cómo estás?"}],
            "grid": {"rows": 1, "columns": 3, "order": [[1, None, 2]]}}
    food = {"format": "open-board-0.1", "id": "food", "name": "Comida",
            "buttons": [{"id": 1, "label": "pan"}, {"id": 2, "label": "volver", "load_board": {"id": "home"}}],
            "grid": {"rows": 1, "columns": 2, "order": [[1, 2]]}}
    manifest = {"format": "open-board-0.1", "root": "boards/home.obf",
                "paths": {"boards": {"home": "boards/home.obf", "food": "boards/food.obf"}}}
    with zipfile.ZipFile(path, "w") as package:
        package.writestr("manifest.json", json.dumps(manifest))
        package.writestr("boards/home.obf", json.dumps(home))
        package.writestr("boards/food.obf", json.dumps(food))


def boards_in_and_out(parlima, source, target):
    """Editing is unlocked: the set is imported after its preview, then every board exported."""
    app = parlima.app
    # The group opened for the phrase closes first, as a person goes back to the groups.
    back = find(app, "Volver a grupos", pyatspi.ROLE_PUSH_BUTTON)
    if back is not None:
        press(back)
    press(wait_for("the boards cell", lambda: find(app, "Abrir grupo Tableros propios", pyatspi.ROLE_PUSH_BUTTON)))
    boards = parlima.dialog("Tableros")
    press(parlima.button(boards, "Importar tableros…"))
    choose_file(app, "Importar tableros", source, OPEN_BUTTONS)
    preview = parlima.dialog("Importar tableros · " + os.path.basename(source))
    for line in ("Inicio · 2 tarjetas", "Comida · 2 tarjetas", "No queda nada afuera."):
        wait_for(f"the line {line}", lambda: find(preview, line))
    press(parlima.button(preview, "Importar"))
    parlima.closed("Importar tableros · " + os.path.basename(source))
    wait_for("the notice «Se importaron 2 tableros.»", lambda: find(boards, "Se importaron 2 tableros."))
    wait_for("the board Inicio in the list", lambda: named_containing(boards, "Inicio"))
    press(parlima.button(boards, "Exportar tableros…"))
    proposed = choose_file(app, "Exportar tableros", target, SAVE_BUTTONS)
    assert proposed == "Parlima-tableros.obz", f"the save dialog proposed {proposed!r}"
    wait_for("the notice «Se exportaron 2 tableros.»", lambda: find(boards, "Se exportaron 2 tableros."))
    press(parlima.button(boards, "Cerrar"))
    parlima.closed("Tableros")


def check_board_set(path):
    """The exported package holds both boards with their cells, spoken text and links."""
    with zipfile.ZipFile(path) as package:
        manifest = json.loads(package.read("manifest.json"))
        boards = {board["name"]: board for board in
                  (json.loads(package.read(name)) for name in manifest["paths"]["boards"].values())}
    assert sorted(boards) == ["Comida", "Inicio"], f"the package holds {sorted(boards)!r}"
    home = boards["Inicio"]
    assert manifest["paths"]["boards"][home["id"]] == manifest["root"], "the root is not the first board"
    assert home["grid"]["order"] == [["1", None, "2"]], f"the grid reads {home['grid']['order']!r}"
    assert home["buttons"][1]["vocalization"] == "hola, ¿cómo estás?", home["buttons"][1]
    assert home["buttons"][0]["load_board"]["id"] == boards["Comida"]["id"], home["buttons"][0]
    assert boards["Comida"]["buttons"][1]["load_board"]["id"] == home["id"], boards["Comida"]["buttons"][1]


def main():
    program = sys.argv[1]
    scratch = tempfile.mkdtemp(prefix="parlima-copy-e2e-")
    copies = os.path.join(scratch, "copias")
    os.mkdir(copies, 0o700)
    copy = os.path.join(copies, "ana.json")
    board_files = os.path.join(scratch, "tableros")
    os.mkdir(board_files, 0o700)
    board_set = os.path.join(board_files, "tableros.obz")
    exported_boards = os.path.join(board_files, "exportados.obz")
    write_board_set(board_set)

    try:
        with Parlima(program, os.path.join(scratch, "first")) as first:
            save_phrase(first)
            export_copy(first, copy)
            boards_in_and_out(first, board_set, exported_boards)
        check_board_set(exported_boards)
        print(f"boards exported through the file dialog: {os.path.getsize(exported_boards)} bytes")
        check_copy(copy)
        print(f"copy saved through the file dialog: {os.path.getsize(copy)} bytes")

        with Parlima(program, os.path.join(scratch, "second")) as second:
            import_copy(second, copy)
            find_imported(second)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    started = time.monotonic()
    main()
    print(f"round trip done in {time.monotonic() - started:.0f} s")
