"""What a screen reader does with a running program over AT-SPI: find controls by role
and name in the accessible tree, run their actions ("Press", "Toggle"), set text through
the EditableText interface and choose drop-down entries by their items' actions. Nothing
here sends a key or a pointer event."""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

ROLE = {
    "button": pyatspi.ROLE_PUSH_BUTTON,
    "check": pyatspi.ROLE_CHECK_BOX,
    "radio": pyatspi.ROLE_RADIO_BUTTON,
    "combo": pyatspi.ROLE_COMBO_BOX,
    "list": pyatspi.ROLE_LIST,
    "item": pyatspi.ROLE_LIST_ITEM,
    "text": pyatspi.ROLE_TEXT,
    "password": pyatspi.ROLE_PASSWORD_TEXT,
    "label": pyatspi.ROLE_LABEL,
    "table": pyatspi.ROLE_TABLE,
    "cell": pyatspi.ROLE_TABLE_CELL,
    "tree": pyatspi.ROLE_TREE,
    "page tab": pyatspi.ROLE_PAGE_TAB,
}


class StepFailed(Exception):
    pass


def name_of(node):
    try:
        return node.get_name() or ""
    except Exception:
        return ""


def role_of(node):
    try:
        return node.get_role()
    except Exception:
        return None


def states(node):
    try:
        return node.get_state_set()
    except Exception:
        return None


def visible(node):
    s = states(node)
    return s is not None and s.contains(pyatspi.STATE_VISIBLE) and not s.contains(pyatspi.STATE_DEFUNCT)


def enabled(node):
    s = states(node)
    return s is not None and s.contains(pyatspi.STATE_ENABLED)


def children(node):
    try:
        count = node.get_child_count()
    except Exception:
        return []
    found = []
    for i in range(count):
        try:
            child = node.get_child_at_index(i)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


HOLDERS = (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST_ITEM,
           pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM)


def kept(node, child):
    # Hidden widgets (the other pages of a stack) and what they hold are left out; a
    # list's items scrolled out of sight are not shown either, but a screen reader
    # still reaches them.
    return visible(child) or role_of(node) in HOLDERS


def walk(root, limit=20000):
    """The nodes under root a screen reader reaches, root first."""
    queue = [root]
    seen = 0
    while queue and seen < limit:
        node = queue.pop(0)
        seen += 1
        yield node
        queue.extend(c for c in children(node) if kept(node, c))


def matches(node, role, name, starts, contains, test):
    if role is not None and role_of(node) != ROLE.get(role, role):
        return False
    text = name_of(node)
    if name is not None and text != name:
        return False
    if starts is not None and not text.startswith(starts):
        return False
    if contains is not None and contains not in text:
        return False
    return test is None or test(node)


def find_all(root, role=None, name=None, starts=None, contains=None, test=None):
    return [n for n in walk(root) if matches(n, role, name, starts, contains, test)]


def find(root, role=None, name=None, starts=None, contains=None, test=None, timeout=10.0, what=None):
    """The first shown node that matches, waiting until it comes."""
    deadline = time.monotonic() + timeout
    while True:
        for node in walk(root):
            if matches(node, role, name, starts, contains, test):
                return node
        if time.monotonic() > deadline:
            raise StepFailed("no %s" % (what or describe_query(role, name, starts, contains)))
        time.sleep(0.2)


def gone(root, role=None, name=None, starts=None, timeout=10.0):
    deadline = time.monotonic() + timeout
    while find_all(root, role, name, starts):
        if time.monotonic() > deadline:
            raise StepFailed("%s is still shown" % describe_query(role, name, starts, None))
        time.sleep(0.2)


def wait_until(check, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed(what)
        time.sleep(0.2)


def describe_query(role, name, starts, contains):
    parts = [role or "node"]
    if name is not None:
        parts.append('named "%s"' % name)
    if starts is not None:
        parts.append('named "%s..."' % starts)
    if contains is not None:
        parts.append('naming "%s"' % contains)
    return " ".join(parts)


def has(node, interface):
    try:
        return interface in node.get_interfaces()
    except Exception:
        return False


def action_names(node):
    if not has(node, "Action"):
        return []
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def act(node, action_name):
    names = action_names(node)
    if action_name not in names:
        raise StepFailed('"%s" (%s) offers no "%s" (only %s)' % (name_of(node), role_name(node), action_name, names))
    if not Atspi.Action.do_action(node, names.index(action_name)):
        raise StepFailed('"%s" refused "%s"' % (name_of(node), action_name))


def press(node):
    act(node, "Press")


def toggle(node):
    act(node, "Toggle")


def checked(node):
    return states(node).contains(pyatspi.STATE_CHECKED)


def text_of(node):
    if not has(node, "Text"):
        return None
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def set_text(node, value):
    if not has(node, "EditableText"):
        raise StepFailed('"%s" (%s) has no editable text' % (name_of(node), role_name(node)))
    if not Atspi.EditableText.set_text_contents(node, value):
        raise StepFailed('"%s" refused the text "%s"' % (name_of(node), value))
    if role_of(node) == pyatspi.ROLE_PASSWORD_TEXT:
        # A password field tells only how long its text is.
        wait_until(lambda: Atspi.Text.get_character_count(node) == len(value),
                   '"%s" did not take the password' % name_of(node))
        return
    wait_until(lambda: text_of(node) == value, '"%s" holds "%s", not "%s"' % (name_of(node), text_of(node), value))


def choose(combo, entry):
    """Chooses the entry of a drop-down by its item's "Press", as a screen reader's
    list of the drop-down's entries does."""
    lists = [c for c in children(combo) if role_of(c) == pyatspi.ROLE_LIST]
    if not lists:
        raise StepFailed('drop-down "%s" lists no entries' % name_of(combo))
    items = [i for i in children(lists[0]) if name_of(i) == entry]
    if not items:
        raise StepFailed('drop-down "%s" has no entry "%s" (only %s)'
                         % (name_of(combo), entry, [name_of(i) for i in children(lists[0])]))
    press(items[0])
    wait_until(lambda: value_of(combo) == entry,
               'drop-down "%s" shows "%s", not "%s"' % (name_of(combo), value_of(combo), entry))


def value_of(node):
    """What a screen reader reads as a control's value: a field's text; for a drop-down,
    the text of its field when it has one, else its chosen entry."""
    if role_of(node) == pyatspi.ROLE_COMBO_BOX:
        for child in children(node):
            if role_of(child) == pyatspi.ROLE_TEXT:
                return text_of(child)
        for child in children(node):
            if role_of(child) == pyatspi.ROLE_LIST:
                chosen = [i for i in children(child) if states(i).contains(pyatspi.STATE_SELECTED)]
                return name_of(chosen[0]) if chosen else None
        return None
    text = text_of(node)
    if text is not None:
        return text
    return name_of(node)


def role_name(node):
    try:
        return node.get_role_name()
    except Exception:
        return "?"


def dump(root, out, depth=0, limit=4000):
    """The shown tree, one node a line: role, name, description, actions."""
    count = [0]

    def visit(node, level):
        if count[0] >= limit:
            return
        count[0] += 1
        try:
            description = node.get_description() or ""
        except Exception:
            description = ""
        line = "%s%s \"%s\"" % ("  " * level, role_name(node), name_of(node))
        if description:
            line += " [%s]" % description
        names = action_names(node)
        if names:
            line += " {%s}" % ", ".join(names)
        if not enabled(node):
            line += " (disabled)"
        value = text_of(node)
        if value:
            line += " = %r" % value[:80]
        out.write(line + "\n")
        for child in children(node):
            if kept(node, child):
                visit(child, level + 1)

    visit(root, depth)


def application(name, pid, timeout=60.0):
    """The program's accessible application on the desktop, once it has a window."""
    Atspi.set_timeout(20000, 30000)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                same = app.get_process_id() == pid
            except Exception:
                same = False
            if same or name_of(app) == name:
                # Nothing cached: every answer is the program's own, as it is now.
                app.set_cache_mask(Atspi.Cache.NONE)
                if children(app):
                    return app
        time.sleep(0.3)
    raise StepFailed("the program did not appear on the accessibility bus")
