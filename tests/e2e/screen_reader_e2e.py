#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Parlima as a screen-reader user meets it: the built program under Xvfb, worked only through the
accessibility tree (AT-SPI). Every focusable control must have a name and a role; the cards «YO»,
«QUERER» and «AGUA» are pressed, the review's first option must read «Yo quiero agua.», and after
confirming, the sound server's null sink must carry speech, not silence. Then the keyboard alone
composes «Yo quiero comer.» with F6 and the arrow keys, the tree following the focus, and Enter on the
review's wording speaks it. In «Elegir voz» a female built-in voice and a voice of the desktop speech
service are heard, chosen and speak the message, and the chosen voice is still chosen after a restart.
A caregiver records a card's sound in a new board's card editor (start, the microphone level rising
while a tone plays, stop), sets an edit PIN, locks, sees a wrong PIN refused and unlocks with the
right one, all by the tree's actions.

Run by CTest inside tests/run-tests.sh (private D-Bus session, keyring, PulseAudio null sink):
    screen_reader_e2e.py PATH/TO/parlima
"""
import array
import math
import os
import struct
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 60


def wait_for(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            value = condition()
        except Exception:  # the tree changes under us while the application builds it
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Parlima":
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 60:
        return
    yield node
    for index in range(node.childCount):
        try:
            child = node.getChildAtIndex(index)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def find(root, name, role=None):
    for node in walk(root):
        try:
            if node.name == name and (role is None or node.getRole() == role):
                if node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
        except Exception:
            continue
    return None


def press(node):
    actions = node.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) in ("Press", "press", "click"):
            actions.doAction(index)
            return
    raise AssertionError(f"{node.name!r} offers no press action")


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def record_speech(seconds):
    """Records the null sink's monitor; returns the peak sample and the count of loud samples."""
    with tempfile.NamedTemporaryFile(suffix=".raw") as raw:
        recorder = subprocess.Popen(["parec", "--device=ci_null.monitor", "--format=s16le", "--rate=16000",
                                     "--channels=1", raw.name])
        try:
            yield_point = time.monotonic() + seconds
            while time.monotonic() < yield_point:
                time.sleep(0.1)
        finally:
            recorder.terminate()
            recorder.wait(10)
        samples = array.array("h")
        samples.frombytes(open(raw.name, "rb").read()[: (os.path.getsize(raw.name) // 2) * 2])
    return max((abs(s) for s in samples), default=0), sum(1 for s in samples if abs(s) > 500)


# Menu entry, what it opens (a dialog's title or a page's heading), and the button that closes it.
MENU_DESTINATIONS = [
    ("Accesibilidad", "Accesibilidad", "Cancelar"),
    ("Elegir voz", "Elegir voz", "Cerrar"),
    ("Perfiles", "Perfiles", "Cerrar"),
    ("Guardados", "Guardados", "Cerrar"),
    ("Progreso", "Las 20 palabras más usadas", "Volver"),
    ("Privacidad y datos", "Tu comunicación te pertenece", "Volver"),
    ("Configurar modelos", "Modelos de lenguaje", "Volver"),
]


def label_of(node):
    """What a screen reader announces a control as. Qt 6.4 withholds the name of every password
    field (so that a name bound to its text cannot leak it); such a field is labelled by its
    description instead."""
    if node.getRole() == pyatspi.ROLE_PASSWORD_TEXT:
        return node.name or node.description
    return node.name


def unnamed_controls(root):
    unnamed = []
    for node in walk(root):
        try:
            state = node.getState()
            if state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING):
                if not label_of(node) or node.getRole() in (pyatspi.ROLE_UNKNOWN, pyatspi.ROLE_INVALID):
                    unnamed.append(f"{node.getRoleName()} {node.name!r}")
        except Exception:
            continue
    return unnamed


def visit_menu_destinations(app):
    """Opens every dialog and page of the menu by its name, checks its controls are named, closes it."""
    for entry, shown, closer in MENU_DESTINATIONS:
        press(wait_for("the menu", lambda: find(app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
        press(wait_for(f"the menu entry {entry}", lambda: find(app, entry)))
        wait_for(f"{shown} opened from {entry}", lambda: find(app, shown))
        time.sleep(0.5)
        unnamed = unnamed_controls(app)
        assert not unnamed, f"{entry}: controls without a name or role: " + ", ".join(unnamed)
        press(wait_for(f"{closer} of {entry}", lambda: find(app, closer, pyatspi.ROLE_PUSH_BUTTON)))
        wait_for(f"{entry} closed", lambda: None if find(app, shown) else True)
        time.sleep(0.3)
        print(f"menu destination checked: {entry}")


def key_field(app, role):
    for node in walk(app):
        try:
            if node.getRole() == role and label_of(node) == "Clave de Google AI Studio":
                if node.getState().contains(pyatspi.STATE_SHOWING):
                    return node
        except Exception:
            continue
    return None


SECRET_KEY = "sk-secret"


class AccessibilityBusRecorder:
    """Everything the accessibility bus carries while it runs, as dbus-monitor prints it, with this
    walk listening for text changes so that the program sends them."""

    def __init__(self):
        pyatspi.Registry.registerEventListener(self.ignore, "object:text-changed")
        address = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                                  "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=True, timeout=30,
                                 capture_output=True, text=True).stdout.strip()
        self.output = tempfile.NamedTemporaryFile(suffix=".log")
        self.monitor = subprocess.Popen(["dbus-monitor", "--address", address], stdout=self.output)
        wait_for("the accessibility bus monitored", lambda: os.path.getsize(self.output.name) > 0)

    @staticmethod
    def ignore(event):
        """The bus itself is read; the listener only asks the program to send its text changes."""

    def stop(self):
        self.monitor.terminate()
        self.monitor.wait(10)
        pyatspi.Registry.deregisterEventListener(self.ignore, "object:text-changed")
        with open(self.output.name, encoding="utf-8", errors="replace") as log:
            carried = log.read()
        self.output.close()
        return carried


def type_hidden_key(app, field):
    """Types the key into the hidden field as a screen-reader user does: the field takes the focus
    it is asked for, the keys are typed, and what assistive technology can read of it (its content,
    its name, its description and its text changes) is the mask, never the key."""
    field.queryComponent().grabFocus()
    wait_for("the hidden key field focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    recorder = AccessibilityBusRecorder()
    try:
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Parlima$", "windowfocus",
                        "--sync"], check=True, timeout=30)
        subprocess.run(["xdotool", "type", "--delay", "50", SECRET_KEY], check=True, timeout=60)
        wait_for("the key typed", lambda: len(text_of(field)) == len(SECRET_KEY))
        masked = text_of(field)
        assert len(set(masked)) == 1 and masked[0] not in SECRET_KEY, f"the hidden field reads {masked!r}"
    finally:
        carried = recorder.stop()
    assert "secret" not in carried, "the accessibility bus carried the hidden key"
    for what, value in (("name", field.name), ("description", field.description),
                        ("content", text_of(field))):
        assert "secret" not in value, f"the hidden field's {what} reads {value!r}"


def work_the_models_page(app):
    """The models page's key field is hidden, labelled by its provider, and keeps a typed key from
    assistive technology until its button's press action shows it; it is hidden again after."""
    press(wait_for("the menu", lambda: find(app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for("the menu entry Configurar modelos", lambda: find(app, "Configurar modelos")))
    field = wait_for("the hidden key field", lambda: key_field(app, pyatspi.ROLE_PASSWORD_TEXT))
    type_hidden_key(app, field)
    press(wait_for("Mostrar clave", lambda: find(app, "Mostrar clave", pyatspi.ROLE_PUSH_BUTTON)))
    shown = wait_for("the shown key field", lambda: key_field(app, pyatspi.ROLE_TEXT))
    wait_for("the shown key readable", lambda: text_of(shown) == SECRET_KEY)
    press(wait_for("Ocultar clave", lambda: find(app, "Ocultar clave", pyatspi.ROLE_PUSH_BUTTON)))
    hidden = wait_for("the key field hidden again", lambda: key_field(app, pyatspi.ROLE_PASSWORD_TEXT))
    assert "secret" not in text_of(hidden), f"the hidden again field reads {text_of(hidden)!r}"
    press(wait_for("Volver", lambda: find(app, "Volver", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the models page closed", lambda: None if find(app, "Modelos de lenguaje") else True)
    print("models page: a typed key stays masked for assistive technology until it is shown")


def focused(root):
    """The control that has the keyboard focus, as a screen reader follows it (the innermost of the
    nodes that say they are focused)."""
    found = None
    for node in walk(root):
        try:
            state = node.getState()
            if state.contains(pyatspi.STATE_FOCUSED) and state.contains(pyatspi.STATE_SHOWING):
                found = node
        except Exception:
            continue
    return found


def keys(*names):
    """Real key presses on the X server (xdotool), one at a time."""
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=30)
        time.sleep(0.15)


def focus_reaches(app, name):
    try:
        return wait_for(f"the focus on {name!r}", lambda: (lambda node: node if node and node.name == name else None)(
            focused(app)), timeout=20)
    except AssertionError:
        now = focused(app)
        raise AssertionError(f"the focus is on {now.name if now else None!r}, not on {name!r}") from None


def compose_by_keyboard(app):
    """«Yo quiero comer.» from the keyboard. The sentence just spoken left the focus on the first card
    of the zone it came from (AGUA, in the group Bebidas); Shift+F6 goes back to quick access, the
    arrows along and down its rows, Shift+F6 again to the message, Enter on "Reproducir mensaje" and
    Enter on the review's wording."""
    focus_reaches(app, "AGUA")
    press(wait_for("the clear button", lambda: find(app, "Limpiar mensaje", pyatspi.ROLE_PUSH_BUTTON)))
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Parlima$", "windowfocus",
                    "--sync"], check=True, timeout=30)
    keys("shift+F6")
    focus_reaches(app, "YO")
    keys("Return", "Right", "Right")
    focus_reaches(app, "QUERER")
    keys("Return", "Down", "Down", "Down")
    focus_reaches(app, "COMER")
    keys("Return", "shift+F6")
    focus_reaches(app, "Reproducir mensaje")
    keys("Return")
    dialog = wait_for("the review dialog", lambda: find(app, "Oración para reproducir", pyatspi.ROLE_DIALOG))
    focus_reaches(app, "Elegir opción 1")
    sentence = text_of(wait_for("the first option", lambda: find(dialog, "Editar opción 1 antes de reproducir")))
    assert sentence == "Yo quiero comer.", f"the first option reads {sentence!r}"
    keys("Return")
    peak, loud = record_speech(4)
    assert peak > 1000 and loud > 1600, f"Enter on the wording was not heard (peak {peak}, {loud} loud samples)"
    print(f"keyboard walk spoken: peak {peak}, {loud} loud samples")
    # Spoken, the focus is back on the first card of quick access for the next message.
    focus_reaches(app, "YO")


FEMALE_VOICE = "Opción 5 · Voz femenina (Latinoamérica)"
SERVICE_VOICE = "Opción 7 · Spanish (Latin America) · es-419"


def assert_heard(what):
    peak, loud = record_speech(4)
    assert peak > 1000 and loud > 1600, f"{what}: the null sink carried no speech (peak {peak}, {loud} loud)"
    print(f"{what}: peak {peak}, {loud} loud samples")


def find_listed(root, name):
    """A control by its name, shown or scrolled out of view."""
    for node in walk(root):
        try:
            if node.name == name:
                return node
        except Exception:
            continue
    return None


def open_voice_dialog(app):
    press(wait_for("the menu", lambda: find(app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for("the menu entry Elegir voz", lambda: find(app, "Elegir voz")))
    return wait_for("the voice dialog", lambda: find(app, "Elegir voz", pyatspi.ROLE_DIALOG))


def close_voice_dialog(app):
    press(wait_for("Cerrar", lambda: find(app, "Cerrar", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the voice dialog closed", lambda: None if find(app, "Elegir voz", pyatspi.ROLE_DIALOG) else True)


LOCKED_TEXT = "La edición está bloqueada. Para cambiar esto, elegí «Desbloquear edición» en el Menú."


def unlock_editing(app):
    """The voice is the caregiver's: while locked the dialog says how to unlock; «Desbloquear edición»
    and then the confirmation's «Sí, desbloquear» unlock."""
    dialog = open_voice_dialog(app)
    wait_for("the locked dialog saying how to unlock", lambda: find_listed(dialog, LOCKED_TEXT))
    close_voice_dialog(app)
    press(wait_for("the menu", lambda: find(app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for("the menu entry Desbloquear edición", lambda: find(app, "Desbloquear edición")))
    confirmation = wait_for("the unlock confirmation",
                            lambda: find(app, "¿Desbloquear la edición?", pyatspi.ROLE_DIALOG))
    press(wait_for("Sí, desbloquear", lambda: find(confirmation, "Sí, desbloquear", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the confirmation closed",
             lambda: None if find(app, "¿Desbloquear la edición?", pyatspi.ROLE_DIALOG) else True)
    print("edit lock: the locked voice dialog says how to unlock; the confirmation unlocks")


def speak_message(app):
    press(wait_for("the speak button", lambda: find(app, "Reproducir mensaje", pyatspi.ROLE_PUSH_BUTTON)))
    dialog = wait_for("the review dialog", lambda: find(app, "Oración para reproducir", pyatspi.ROLE_DIALOG))
    press(wait_for("the play button", lambda: find(dialog, "Reproducir", pyatspi.ROLE_PUSH_BUTTON)))


def choose_and_speak_with(app, voice, number):
    """Hears the voice's sample, chooses it, and speaks the message with it."""
    dialog = open_voice_dialog(app)
    option = wait_for(voice, lambda: find_listed(dialog, voice))
    # The list scrolls to the option that takes the focus, as a Tab press would reach it.
    option.queryComponent().grabFocus()
    wait_for(f"{voice} in view", lambda: option.getState().contains(pyatspi.STATE_SHOWING))
    press(wait_for(f"Probar opción {number}", lambda: find(dialog, f"Probar opción {number}")))
    assert_heard(f"the sample of {voice}")
    # The list is rebuilt when the sample ends: the option is looked up again, then pressed.
    option = wait_for(voice, lambda: find(dialog, voice))
    press(option)
    wait_for(f"{voice} chosen", lambda: find_listed(dialog, voice).description == "Voz elegida")
    close_voice_dialog(app)
    speak_message(app)
    assert_heard(f"the message with {voice}")


def labelled(root, label, role):
    """A shown control of @p role that a screen reader announces as @p label."""
    for node in walk(root):
        try:
            if node.getRole() == role and label_of(node) == label and node.getState().contains(pyatspi.STATE_SHOWING):
                return node
        except Exception:
            continue
    return None


def type_into(field, text):
    """Types into a field as a person does: it takes the focus it is asked for, the keys are typed."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Parlima$", "windowfocus",
                    "--sync"], check=True, timeout=30)
    # A dialog that has just opened gives its first field the focus itself: that is let to happen first.
    time.sleep(0.5)
    field.queryComponent().grabFocus()
    wait_for(f"{label_of(field)!r} focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True, timeout=60)
    try:
        wait_for(f"{len(text)} characters in {label_of(field)!r}", lambda: len(text_of(field)) == len(text),
                 timeout=10)
    except AssertionError:
        raise AssertionError(f"{label_of(field)!r} reads {text_of(field)!r} after typing {len(text)} characters")


def wait_for_or_say(root, name, role=None):
    """The shown node @p name under @p root; when it does not come, the failure lists what is shown."""
    try:
        return wait_for(name, lambda: find(root, name, role), timeout=20)
    except AssertionError:
        shown = [f"{node.getRoleName()} {node.name!r}" for node in walk(root) if node.name]
        raise AssertionError(f"{name!r} did not show; shown: " + ", ".join(shown)) from None


def open_from_menu(app, entry, title):
    press(wait_for("the menu", lambda: find(app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for(f"the menu entry {entry}", lambda: find(app, entry)))
    return wait_for(f"the dialog {title}", lambda: find(app, title, pyatspi.ROLE_DIALOG))


def tone_file():
    """One second of a 440 Hz tone as a WAV file, for the null sink's monitor to carry into a recording."""
    samples = b"".join(struct.pack("<h", int(12000 * math.sin(2 * math.pi * 440 * i / 16000))) for i in range(16000))
    header = b"RIFF" + struct.pack("<I", 36 + len(samples)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 1, 16000, 32000, 2, 16) + b"data" + struct.pack("<I", len(samples))
    wav = tempfile.NamedTemporaryFile(suffix=".wav", delete=False)
    wav.write(header + samples)
    wav.close()
    return wav.name


def record_a_card_sound(app):
    """In a new board's card editor, «Grabar audio» starts a recording: the button becomes «Detener
    grabación», the microphone level shows as a progress bar that rises while a tone plays on the input,
    and stopping leaves the sound on the card with «Escuchar vista previa»."""
    boards = open_from_menu(app, "Tableros", "Tableros")
    press(wait_for("Nuevo tablero", lambda: find(boards, "Nuevo tablero", pyatspi.ROLE_PUSH_BUTTON)))
    naming = wait_for("the naming dialog", lambda: find(app, "Nuevo tablero", pyatspi.ROLE_DIALOG))
    name_field = wait_for("the board's name field", lambda: next(
        (node for node in walk(naming) if node.getRole() == pyatspi.ROLE_TEXT
         and node.getState().contains(pyatspi.STATE_SHOWING)), None))
    type_into(name_field, "Rutinas")
    press(wait_for("Guardar", lambda: find(naming, "Guardar", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the new board open", lambda: find(app, "Rutinas", pyatspi.ROLE_DIALOG))
    press(wait_for("Nueva tarjeta", lambda: find(app, "Nueva tarjeta", pyatspi.ROLE_PUSH_BUTTON)))
    editor = wait_for("the card editor", lambda: find(app, "Nueva tarjeta", pyatspi.ROLE_DIALOG))
    record = wait_for("Grabar audio", lambda: find(editor, "Grabar audio", pyatspi.ROLE_PUSH_BUTTON))
    assert record.getState().contains(pyatspi.STATE_ENABLED), "«Grabar audio» is not enabled"
    tone = tone_file()
    press(record)
    try:
        stop = wait_for("Detener grabación", lambda: find(editor, "Detener grabación", pyatspi.ROLE_PUSH_BUTTON))
        level = wait_for("the microphone level", lambda: find(editor, "Nivel del micrófono", pyatspi.ROLE_PROGRESS_BAR))
        wait_for("the recording time", lambda: next(
            (node for node in walk(editor) if node.name.startswith("Grabando: ")
             and node.name.endswith(" de 10 segundos")), None))
        player = subprocess.Popen(["paplay", "--device=ci_null", tone])
        try:
            # The bar says the level it shows as a percentage.
            peak = wait_for("the level rising with the tone",
                            lambda: (lambda value: value if value >= 5 else None)(
                                int(level.description.rstrip(" %") or 0)), timeout=20)
        finally:
            player.wait(20)
        press(stop)
    finally:
        os.unlink(tone)
    wait_for("the recording on the card",
             lambda: find(editor, "Escuchar vista previa", pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the level meter gone", lambda: None if find(editor, "Nivel del micrófono") else True)
    wait_for("Grabar audio again", lambda: find(editor, "Grabar audio", pyatspi.ROLE_PUSH_BUTTON))
    press(wait_for("Cancelar", lambda: find(editor, "Cancelar", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the card editor closed", lambda: None if find(app, "Nueva tarjeta", pyatspi.ROLE_DIALOG) else True)
    press(wait_for("Volver a tableros", lambda: find(app, "Volver a tableros", pyatspi.ROLE_PUSH_BUTTON)))
    boards = wait_for("the board list", lambda: find(app, "Tableros", pyatspi.ROLE_DIALOG))
    press(wait_for("Cerrar", lambda: find(boards, "Cerrar", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the boards dialog closed", lambda: None if find(app, "Tableros", pyatspi.ROLE_DIALOG) else True)
    print(f"recording: started, the level rose to {peak} % with a tone, stopped and kept on the card")


PIN = "2468"
# The program's edit PIN in the keyring (service "Parlima"), as secret-tool names it.
KEYRING_PIN = ["secret-tool", "user", "editLock.pin", "server", "Parlima"]


def set_pin_lock_and_unlock(app):
    """«PIN de edición» sets a PIN typed twice; «Bloquear edición» locks; «Desbloquear edición» then
    asks for the PIN, refuses a wrong one saying so and unlocks with the right one."""
    dialog = open_from_menu(app, "PIN de edición", "PIN de edición")
    wait_for("no PIN yet", lambda: find(dialog, "Ahora no hay PIN: desbloquear pide solo una confirmación."))
    first = wait_for("PIN nuevo", lambda: labelled(dialog, "PIN nuevo", pyatspi.ROLE_PASSWORD_TEXT))
    type_into(first, PIN)
    type_into(wait_for("Repetí el PIN", lambda: labelled(dialog, "Repetí el PIN", pyatspi.ROLE_PASSWORD_TEXT)), PIN)
    assert PIN not in text_of(first), "the PIN field reads its digits"
    press(wait_for("Guardar PIN", lambda: find(dialog, "Guardar PIN", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for_or_say(dialog, "PIN guardado.")
    # The keyring holds a salted hash of the PIN, never the PIN.
    stored = subprocess.run(KEYRING_PIN[:1] + ["lookup"] + KEYRING_PIN[1:], capture_output=True, text=True,
                            timeout=30).stdout
    assert stored.startswith("$argon2id$") and PIN not in stored, f"the keyring holds {stored[:12]!r}…"
    wait_for("the PIN set", lambda: find(dialog, "Hay un PIN puesto: desbloquear lo pide."))
    press(wait_for("Cerrar", lambda: find(dialog, "Cerrar", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the PIN dialog closed", lambda: None if find(app, "PIN de edición", pyatspi.ROLE_DIALOG) else True)

    press(wait_for("the menu", lambda: find(app, "Menú", pyatspi.ROLE_PUSH_BUTTON)))
    press(wait_for("Bloquear edición", lambda: find(app, "Bloquear edición")))
    asking = open_from_menu(app, "Desbloquear edición", "Escribí el PIN de edición")
    field = wait_for("the PIN field", lambda: labelled(asking, "PIN", pyatspi.ROLE_PASSWORD_TEXT))
    wait_for("the PIN field focused", lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    cancel = wait_for("Cancelar", lambda: find(asking, "Cancelar", pyatspi.ROLE_PUSH_BUTTON))
    unlock = wait_for("Desbloquear", lambda: find(asking, "Desbloquear", pyatspi.ROLE_PUSH_BUTTON))
    assert unlock.getState().contains(pyatspi.STATE_ENABLED) and cancel.getState().contains(pyatspi.STATE_ENABLED)
    type_into(field, "1357")
    press(unlock)
    wait_for_or_say(asking, "El PIN no es correcto.")
    assert find(app, "Escribí el PIN de edición", pyatspi.ROLE_DIALOG), "a wrong PIN closed the dialog"
    wait_for("the field emptied", lambda: text_of(field) == "")
    type_into(field, PIN)
    press(unlock)
    wait_for("the PIN dialog closed",
             lambda: None if find(app, "Escribí el PIN de edición", pyatspi.ROLE_DIALOG) else True)
    # Unlocked, the PIN can be taken off again: the keyring is the computer user's, shared by every run.
    dialog = open_from_menu(app, "PIN de edición", "PIN de edición")
    press(wait_for("Quitar PIN", lambda: find(dialog, "Quitar PIN", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for_or_say(dialog, "PIN quitado.")
    wait_for_or_say(dialog, "Ahora no hay PIN: desbloquear pide solo una confirmación.")
    press(wait_for("Cerrar", lambda: find(dialog, "Cerrar", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the PIN dialog closed", lambda: None if find(app, "PIN de edición", pyatspi.ROLE_DIALOG) else True)
    print("edit PIN: set, locked, a wrong PIN refused and said so, unlocked with the right one, removed")


def forget_pin():
    """Takes a PIN this walk left behind out of the keyring, so that no later run of the tests finds it."""
    subprocess.run(KEYRING_PIN[:1] + ["clear"] + KEYRING_PIN[1:], check=False, timeout=30)


def main():
    parlima = sys.argv[1]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       XDG_DATA_HOME=tempfile.mkdtemp(prefix="parlima-e2e-"))
    process = subprocess.Popen([parlima], env=environment)
    try:
        app = wait_for("Parlima on the accessibility bus", application)
        yo = wait_for("the card YO", lambda: find(app, "YO", pyatspi.ROLE_PUSH_BUTTON))

        # Every control a keyboard or a switch can reach has a name and a role.
        unnamed = unnamed_controls(app)
        assert not unnamed, "focusable controls without a name or role: " + ", ".join(unnamed)

        press(yo)
        press(wait_for("the card QUERER", lambda: find(app, "QUERER", pyatspi.ROLE_PUSH_BUTTON)))
        # AGUA is in the group "Bebidas".
        press(wait_for("the group Bebidas", lambda: find(app, "Abrir grupo Bebidas", pyatspi.ROLE_PUSH_BUTTON)))
        press(wait_for("the card AGUA", lambda: find(app, "AGUA", pyatspi.ROLE_PUSH_BUTTON)))
        # Each card chosen is announced with the message as it now reads.
        wait_for("the message announced", lambda: find(app, "Mensaje: YO QUERER AGUA"))

        press(wait_for("the speak button", lambda: find(app, "Reproducir mensaje", pyatspi.ROLE_PUSH_BUTTON)))
        dialog = wait_for("the review dialog", lambda: find(app, "Oración para reproducir", pyatspi.ROLE_DIALOG))
        first = wait_for("the first option",
                         lambda: find(dialog, "Editar opción 1 antes de reproducir"))
        sentence = text_of(first)
        assert sentence == "Yo quiero agua.", f"the first option reads {sentence!r}"

        press(wait_for("the play button", lambda: find(dialog, "Reproducir", pyatspi.ROLE_PUSH_BUTTON)))
        peak, loud = record_speech(4)
        assert peak > 1000 and loud > 1600, f"the null sink carried no speech (peak {peak}, {loud} loud samples)"
        print(f"speech recorded: peak {peak}, {loud} loud samples")

        compose_by_keyboard(app)

        visit_menu_destinations(app)
        work_the_models_page(app)

        unlock_editing(app)
        choose_and_speak_with(app, FEMALE_VOICE, 5)
        choose_and_speak_with(app, SERVICE_VOICE, 7)
        record_a_card_sound(app)
        set_pin_lock_and_unlock(app)
        # The choice is the profile's: after a restart it is still the chosen voice.
        process.terminate()
        code = process.wait(15)
        assert code == 0, f"Parlima quit with {code} before its restart"
        wait_for("Parlima gone from the accessibility bus", lambda: None if application() else True)
        process = subprocess.Popen([parlima], env=environment)
        app = wait_for("Parlima on the accessibility bus again", application)
        dialog = open_voice_dialog(app)
        option = wait_for(SERVICE_VOICE, lambda: find_listed(dialog, SERVICE_VOICE))
        wait_for("the service voice still chosen",
                 lambda: find_listed(dialog, SERVICE_VOICE).description == "Voz elegida")
        close_voice_dialog(app)
        print("voices: a female built-in voice and a speech-service voice heard, chosen and kept")
    finally:
        forget_pin()
        process.terminate()
        try:
            code = process.wait(15)
        except subprocess.TimeoutExpired:
            process.kill()
            code = None
    # Reached only when the walk passed: Parlima must also have ended cleanly (a sanitizer's report
    # at exit, a crash while quitting, a hang all fail the walk).
    assert code == 0, f"Parlima quit with {code}"


if __name__ == "__main__":
    main()
