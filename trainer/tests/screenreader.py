#!/usr/bin/python3
# The real trainer as a screen reader sees it, read and driven through AT-SPI
# with the keyboard alone: adding a player, the login, the ranking, answering
# questions of every answer kind right and wrong, the keys that tell the
# position, the seconds and the score, and the dialogs. On each page and dialog
# no control that takes the focus is without a name, the diagram's
# description names every piece of its position, and after an answer the
# focus is on the verdict.
#
#   screenreader.py MOX LANGUAGE_FOLDER CODE...
#
# Runs inside a display with an accessibility bus (accessbus.sh); each language gets a program folder of its own with the language files,
# a data folder and three exercise files of known questions.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

MOX, LANGUAGES, CODES = sys.argv[1], sys.argv[2], sys.argv[3:]
FAILURES = []

# Exercise files: a colour, a yes/no and a typed question, each the only one of its file.
EXERCISES = {
    'colour': ('0', '%P%e4', 'w', 'wKg1,wTa8,sKh8,wBe4'),
    'yesno': ('1', 'mate?', 'y', 'wKf6,wDg7,sKg8'),
    'typed': ('2', 'best move?', 'Ra8+', 'wKe1,wTa1,sKe8,STa8'),
}


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print('FAIL: ' + what, flush=True)
    return condition


# --- Language files: INI, Windows-1252 (or UTF-8 with a byte-order mark), first entry wins.
def read_language(code):
    raw = open(os.path.join(LANGUAGES, 'mox.lng.' + code), 'rb').read()
    text = raw[3:].decode('utf-8') if raw.startswith(b'\xef\xbb\xbf') else raw.decode('cp1252')
    sections, current = {}, None
    for line in re.split(r'\r\n|\n|\r', text):
        line = line.strip()
        if line.startswith('[') and line.endswith(']'):
            current = sections.setdefault(line[1:-1].strip().lower(), {})
        elif current is not None and '=' in line and not line.startswith(';'):
            key, value = line.split('=', 1)
            value = value.strip()
            if len(value) >= 2 and value[0] == value[-1] and value[0] in '"\'':
                value = value[1:-1]
            current.setdefault(key.strip().lower(), value)
    return lambda section, key, default=None: sections.get(section.lower(), {}).get(
        key.lower(), key if default is None else default)


# --- The accessible tree
def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == 'Varnel':
            return app
    return None


def nodes(node, out):
    try:
        out.append(node)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                nodes(child, out)
    except Exception:
        pass
    return out


def states(node):
    try:
        return node.getState().getStates()
    except Exception:
        return []


def showing_nodes(node, out):
    """The showing nodes below node, through showing parents only (a hidden
    page's table may still call its cells showing)."""
    try:
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None and pyatspi.STATE_SHOWING in states(child):
                out.append(child)
                showing_nodes(child, out)
    except Exception:
        pass
    return out


def showing():
    app = application()
    return showing_nodes(app, []) if app else []


def focused():
    """The control with the focus: the innermost focused node (an open menu's item, not its menu)."""
    found = [node for node in showing() if pyatspi.STATE_FOCUSED in states(node)]
    # An item view keeps its cell's focus flag while a menu is open.
    in_menu = [node for node in found if node.getRoleName() in ('menu item', 'check menu item')
               and node.parent and node.parent.getRoleName() == 'popup menu']
    return (in_menu or found or [None])[-1]


def describe(node):
    return '%s "%s" (%s)' % (node.getRoleName(), node.name, node.description) if node else 'nothing'


def notification():
    """What the trainer announced last: the name of its showing notification, which Orca reads."""
    for node in showing():
        if node.getRoleName() == 'notification':
            return node.name or ''
    return ''


def wait_for(condition, what, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        try:
            result = condition()
        except Exception:
            result = None
        if result:
            return result
        time.sleep(0.1)
    check(False, what)
    return None


# Roles whose name is their content, or that only group others.
CONTENT_ROLES = {'table cell', 'column header', 'row header', 'list item', 'filler', 'panel', 'frame',
                 'dialog', 'label', 'menu bar', 'separator', 'scroll bar', 'page tab list', 'viewport',
                 'tool bar', 'status bar', 'unknown', 'window'}


def check_named(place):
    """No showing control that takes the focus without a name; images carry a description."""
    for node in showing():
        role = node.getRoleName()
        if role == 'image':
            check(node.name and node.description, '%s: image without name or description' % place)
        elif role not in CONTENT_ROLES and pyatspi.STATE_FOCUSABLE in states(node):
            check(bool(node.name), '%s: %s without a name' % (place, role))


# --- Keys, as the player types them (X key names: Tab, Return, space, F5, alt+e)
def press(key):
    subprocess.run(['xdotool', 'key', '--clearmodifiers', key], timeout=10, check=False)
    time.sleep(0.3)


def type_text(text):
    subprocess.run(['xdotool', 'type', '--delay', '20', text], timeout=30, check=False)
    time.sleep(0.3)


def tab_to(role, pattern, what):
    """Tabs through the focus order until a control of role whose name matches has the focus."""
    for _ in range(12):
        node = focused()
        if node and node.getRoleName() == role and re.search(pattern, node.name or ''):
            return node
        press('Tab')
    check(False, '%s: Tab never reaches %s /%s/ (at %s)' % (what, role, pattern, describe(focused())))
    return None


def focus_window(title):
    """Without a window manager a new window gets the keyboard only when given it: the newest of that title."""
    try:
        found = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--name',
                                '^' + re.escape(title) + '$'], timeout=10, check=False, capture_output=True, text=True)
        windows = found.stdout.split()
        if check(windows, 'no window "%s"' % title):
            subprocess.run(['xdotool', 'windowfocus', '--sync', windows[-1]], timeout=10, check=False)
    except subprocess.TimeoutExpired:
        check(False, 'no window "%s"' % title)
    time.sleep(0.5)


def menu_access_key(name):
    """The key binding of a menu of the menu bar, as a screen reader announces it ("<Alt>e")."""
    for node in showing():
        if node.getRoleName() in ('menu', 'menu item') and node.parent and node.parent.getRoleName() == 'menu bar' \
                and node.name == name.replace('&', ''):
            try:
                return node.queryAction().getKeyBinding(0)
            except Exception:
                return ''
    return ''


def open_menu_item(menu, pattern, what):
    binding = menu_access_key(menu)
    letter = re.search(r'(?:<Alt>|Alt\+)(.)', binding or '', re.I)
    if not check(letter, '%s: menu %s has no access key (%s)' % (what, menu, binding)):
        return False
    # X names the keys of letters beyond ASCII ("&Übungen").
    names = {'ä': 'adiaeresis', 'ö': 'odiaeresis', 'ü': 'udiaeresis', 'é': 'eacute', 'è': 'egrave',
             'à': 'agrave', 'ç': 'ccedilla', 'ñ': 'ntilde', 'á': 'aacute', 'í': 'iacute', 'ó': 'oacute',
             'ú': 'uacute'}
    key = letter.group(1).lower()
    press('alt+' + names.get(key, key))
    for _ in range(30):
        node = focused()
        if node and node.getRoleName() == 'menu item' and re.search(pattern, node.name or ''):
            press('Return')
            return True
        press('Down')
    check(False, '%s: no item /%s/ in menu %s' % (what, pattern, menu))
    press('Escape')
    press('Escape')
    return False


def unnamed_pieces(description, board, text):
    """The items of board that description does not name as word and square ("king g1")."""
    pieces = {'K': 'King', 'D': 'Queen', 'T': 'Rook', 'L': 'Bishop', 'S': 'Knight', 'B': 'Pawn'}
    missing = []
    for item in board.split(','):
        colour, piece, square = item[0], item[1], item[2:4].lower()
        if item[:2] == 'ST':
            said = square in description
        else:
            word = text('Speech', pieces[piece])
            side = text('Speech', 'WhitePiece' if colour == 'w' else 'BlackPiece')
            said = (word + ' ' + square) in description or (side.replace('%1', word) + ' ' + square) in description
        if not said:
            missing.append(item)
    return missing


def position_named(description, board, text, what):
    missing = unnamed_pieces(description, board, text)
    check(not missing, '%s: %s not named in "%s"' % (what, ', '.join(missing), description))


def tell(key, told_right, what):
    """Presses a tell key; the notification it shows must satisfy told_right (a busy machine may take a while)."""
    before = notification()
    press(key)
    said = wait_for(lambda: told_right(notification()) and notification(), '%s %s: "%s" (before: "%s")'
                    % (what, key, notification(), before), 5)
    return said or ''




# --- One language
def run(code):
    text = read_language(code)
    # A screen reader hears a no-break space as a space; the names hold plain ones.
    core = lambda key: text('Core', key).replace('\xa0', ' ')
    folder = tempfile.mkdtemp(prefix='varnel-screenreader-')
    data = os.path.join(folder, 'data')
    os.mkdir(data)
    shutil.copy(MOX, os.path.join(folder, 'mox'))
    for name in os.listdir(LANGUAGES):
        if name.startswith('mox.lng.'):
            shutil.copy(os.path.join(LANGUAGES, name), folder)
    with open(os.path.join(folder, 'varnel.ini'), 'wb') as f:
        f.write(b'[Folders]\r\nDataFolder=data\r\n')
    # Bert reads aloud when no screen reader runs.
    with open(os.path.join(data, 'Varnel.plr'), 'wb') as f:
        f.write(('[Language]\r\nInstallLanguage=%s\r\n[Player]\r\nBert=\r\n[Bert]\r\nReadAloud=1\r\n' % code).encode())
    files = {}
    for kind, (type_, question, answer, board) in EXERCISES.items():
        files[kind] = os.path.join(folder, kind + '.vnx')
        with open(files[kind], 'wb') as f:
            f.write(('[Main]\r\nLanguage=en\r\nHeadline=%s\r\nType=%s\r\nText=Answer.\r\nAuthor=Test\r\nAuthorURL=\r\n'
                     'Count=1\r\n[Q1]\r\nQ=%s\r\nA=%s\r\nB=%s\r\n' % (kind, type_, question, answer, board)).encode())
    environment = dict(os.environ, HOME=folder, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb',
                       QT_ACCESSIBILITY='1')
    trainer = subprocess.Popen([os.path.join(folder, 'mox')], env=environment, cwd=folder)
    where = '[%s] ' % code
    try:
        if not wait_for(lambda: application() and showing(), where + 'the trainer never shows', 30):
            return
        focus_window('Varnel')

        # The login page: the player list first.
        check_named(where + 'login page')
        node = wait_for(focused, where + 'nothing has the focus on the login page')
        # Labelled by the label above it (AT-SPI names a list after its item).
        labels = []
        try:
            for relation in node.getRelationSet():
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                    labels += [relation.getTarget(i).name.replace('\xa0', ' ') for i in range(relation.getNTargets())]
        except Exception:
            pass
        check(node and node.getRoleName() == 'combo box' and core('L_PlayerSelect') in labels,
              where + 'login page focus: %s labelled by %s' % (describe(node), labels))

        # Add Player, a dialog of three named fields.
        if tab_to('push button', '^' + re.escape(core('B_addPlayer')) + '$', where + 'login page'):
            press('space')
            focus_window(core('Add Player'))
            field = wait_for(lambda: (focused() or None) and focused().getRoleName() in ('text', 'password text')
                             and focused(), where + 'Add Player: no field has the focus')
            check_named(where + 'Add Player')
            fields = [n for n in showing() if n.getRoleName() in ('text', 'password text')]
            check(len(fields) == 3 and all(f.name for f in fields),
                  where + 'Add Player fields: ' + ', '.join(describe(f) for f in fields))
            check(field and core('user name') in field.name, where + 'Add Player first field: ' + describe(field))
            type_text('Anna')
            press('Return')
            focus_window('Varnel')

        # Change Password for a player without one: the old password is off.
        if tab_to('push button', '^' + re.escape(core('B_changePwd')) + '$', where + 'login page'):
            press('space')
            focus_window(core('Change password'))
            wait_for(lambda: focused() and focused().getRoleName() == 'password text', where + 'Change password')
            check_named(where + 'Change password')
            press('Escape')
            focus_window('Varnel')

        # Remove Player asks first: the message dialog's button carries its question.
        if tab_to('push button', '^' + re.escape(core('B_removePlayer')) + '$', where + 'login page'):
            press('space')
            focus_window('Varnel')
            button = wait_for(lambda: focused() and focused().getRoleName() == 'push button'
                              and core('Really delete Player ?') in (focused().description or '').replace('\xa0', ' ') and focused(),
                              where + 'Remove Player: the question is not read with the focused button (at %s)'
                              % describe(focused()))
            check_named(where + 'message dialog')
            press('Escape')
            focus_window('Varnel')

        # Log in as Anna: the ranking's tables have names.
        combo = tab_to('combo box', '.', where + 'login page')
        check(combo and 'Anna' in ' '.join(c.name for c in nodes(combo, [])), where + 'Anna not in the player list')
        # The list finds a player by the first letters typed.
        type_text('A')
        check(focused() and focused().name == 'Anna', where + 'the list did not choose Anna: ' + describe(focused()))
        if tab_to('push button', '^' + re.escape(core('B_Start')) + '$', where + 'login page'):
            press('space')
            wait_for(lambda: any(n.getRoleName() == 'table' for n in showing()), where + 'no ranking after the login')
            check_named(where + 'ranking page')
            tables = sorted(n.name for n in showing() if n.getRoleName() == 'table')
            check(tables == sorted([core('Players and scores'), core('Results by exercise')]),
                  where + 'ranking tables: %s' % tables)
            tell('F9', lambda said: 'Anna' in said, where + 'ranking')

        # One exercise of each answer kind, from a file: a right and a wrong answer.
        for kind, (type_, question, answer, board) in EXERCISES.items():
            what = where + kind
            if not open_menu_item(core('M_Exercises'), r'\.\.\.$', what):
                continue
            wait_for(lambda: any(n.getRoleName() == 'dialog' or n.getRoleName() == 'file chooser'
                                 for n in showing()), what + ': no file dialog')
            focus_window(core('Load from File...'))
            time.sleep(0.5)
            type_text(files[kind])
            press('Return')
            focus_window('Varnel')
            for right in (True, False):
                control = wait_for(lambda: (focused() and focused().description and focused()), what
                                   + ': no answer control with the question has the focus')
                check_named(what + ' question page')
                if kind == 'typed':
                    check(control and control.getRoleName() == 'text' and control.name == core('Your answer'),
                          what + ': focus on ' + describe(control))
                # The tell keys: position by pieces, ranks, files; seconds; score.
                tell('F5', lambda said: not unnamed_pieces(said, board, text), what)
                squares = [item[2:4].lower() for item in board.split(',')]
                rank = text('Speech', 'RankLine').split('%')[0].strip()
                tell('F6', lambda said: rank in said and all(square in said for square in squares), what)
                line = text('Speech', 'FileLine').split('%')[0].strip()
                tell('F7', lambda said: line in said and all(square in said for square in squares), what)
                seconds = re.escape(core('Elapsed time: %1 seconds')).replace('%1', r'\d+')
                tell('F8', lambda said: re.fullmatch(seconds, said), what)
                # The answer, by keyboard.
                given = answer if right else {'w': 'b', 'y': 'n', 'Ra8+': 'Rh8'}[answer]
                if kind == 'typed':
                    type_text(given)
                    tab_to('push button', '^' + re.escape(core('Btn_Answer')) + '$', what)
                    press('space')
                else:
                    letter_key = {'w': 'w', 'b': 'b', 'y': 'y', 'n': 'n'}[given]
                    press(text('Key', letter_key, letter_key.upper())[0].lower())
                heading = core('L_corrAnswer' if right else 'L_WrongAnswer')
                verdict = wait_for(lambda: focused() and heading in (focused().name or '') and focused(),
                                   what + ': the focus is not on the verdict after a %s answer (at %s)'
                                   % ('right' if right else 'wrong', describe(focused())))
                check_named(what + ' verdict page')
                if verdict:
                    check(verdict.getRoleName() == 'push button', what + ': verdict on ' + describe(verdict))
                    if right:
                        check(re.search(re.escape(core('L_erPoints')) + r' \d+', verdict.name), what + ': ' + verdict.name)
                    else:
                        shown = text('Common', {'w': 'White', 'y': 'Yes'}.get(answer, answer))
                        shown = shown.replace('%R%', text('Chess', 'R'))
                        check(shown in verdict.name, what + ': correct answer "%s" not in "%s"' % (shown, verdict.name))
                    position_named(verdict.description or '', board, text, what + ' verdict')
                diagrams = [n for n in showing() if n.getRoleName() == 'image']
                check(len(diagrams) == 1 and diagrams[0].name == core('Position'), what + ': diagram %s'
                      % [describe(d) for d in diagrams])
                for diagram in diagrams:
                    position_named(diagram.description, board, text, what + ' diagram')
                press('space')

        # The progress of the answers above: a dialog whose charts tell their numbers.
        press('Escape')
        if open_menu_item(core('M_Player'), '^' + re.escape(text('History', 'M_progress').replace('&', '')) + '$',
                          where + 'progress'):
            title = text('History', 'Progress of %1').replace('%1', 'Anna')
            focus_window(title)
            wait_for(lambda: any(n.getRoleName() == 'dialog' and n.name == title for n in showing()),
                     where + 'no progress dialog')
            check_named(where + 'progress dialog')
            press('Escape')
            focus_window('Varnel')

        # The reference page: its link is reached with Tab.
        if open_menu_item(core('M_Help'), '^' + re.escape(core('M_Reference').replace('&', '')) + '$', where):
            check_named(where + 'reference page')
            tab_to('label', '^' + re.escape(core('L_IM')) + '$', where + 'reference page')

        # Reading aloud stays off for a player who has it on, while a screen reader runs.
        open_menu_item(core('M_Player'), '^' + re.escape(core('M_switchPlayer').replace('&', '')) + '$', where)
        combo = wait_for(lambda: focused() and focused().getRoleName() == 'combo box' and focused(),
                         where + 'switch player: the focus is not on the player list')
        check(combo, where + 'after switching player the focus is on ' + describe(focused()))
        if combo:
            for _ in range(3):
                if 'Bert' in (focused().name or '') or any('Bert' == (c.name or '') and pyatspi.STATE_SELECTED
                                                          in states(c) for c in nodes(focused(), [])):
                    break
                press('Down')
            if tab_to('push button', '^' + re.escape(core('B_Start')) + '$', where):
                press('space')
                wait_for(lambda: any(n.getRoleName() == 'table' for n in showing()), where + 'no login of Bert')
                speak = [n for n in nodes(application(), []) if n.getRoleName() in ('check menu item', 'menu item')
                         and n.name == core('M_Speak').replace('&', '')]
                check(speak and pyatspi.STATE_CHECKED not in states(speak[0]),
                      where + 'reading aloud is on beside the screen reader')
    finally:
        trainer.terminate()
        try:
            trainer.wait(10)
        except subprocess.TimeoutExpired:
            trainer.kill()
        shutil.rmtree(folder, ignore_errors=True)


def set_screen_reader_enabled():
    """What a screen reader does as it starts: tells the accessibility bus it runs."""
    subprocess.run(['dbus-send', '--session', '--dest=org.a11y.Bus', '--print-reply', '/org/a11y/bus',
                    'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status', 'string:ScreenReaderEnabled',
                    'variant:boolean:true'], check=False, stdout=subprocess.DEVNULL)


set_screen_reader_enabled()
for language in CODES:
    run(language)
print('%d failure(s)' % len(FAILURES))
sys.exit(1 if FAILURES else 0)
