"""The school as vantora-admin reads it back: every document exported as typed JSON
({"$reference": "Parent/..."}, {"$integer": "750000"}, ...), looked up by collection."""

import json
import subprocess

from atspi_driver import StepFailed, wait_until


class Store:
    def __init__(self, admin_tool, settings):
        self.admin_tool = admin_tool
        self.settings = settings

    def admin(self, *command):
        run = subprocess.run([self.admin_tool, "--settings", self.settings, *command],
                             capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            raise StepFailed("vantora-admin %s: %s" % (" ".join(command), (run.stderr or run.stdout).strip()))
        return run.stdout

    def documents(self, collection):
        """The documents of a collection as exported: {id: data}."""
        exported = json.loads(self.admin("export"))["documents"]
        prefix = collection + "/"
        return {d["path"][len(prefix):]: d["data"] for d in exported
                if d["path"].startswith(prefix) and "/" not in d["path"][len(prefix):]}

    def stored(self, collection, test, what, timeout=10.0):
        """The one document of the collection for which test(data) holds, once stored."""
        found = wait_until(lambda: [(i, d) for i, d in self.documents(collection).items() if test(d)] or None,
                           "no %s stored" % what, timeout)
        if len(found) != 1:
            raise StepFailed("%d documents stored for %s" % (len(found), what))
        return found[0]

    def never_stored(self, collection, test, what):
        found = [i for i, d in self.documents(collection).items() if test(d)]
        if found:
            raise StepFailed("%s is stored: %s" % (what, found))


def expect(data, fields):
    for key, value in fields.items():
        if data.get(key) != value:
            raise StepFailed("%s stored as %r, not %r (in %r)" % (key, data.get(key), value, data))


def reference(value):
    return value.get("$reference", "") if isinstance(value, dict) else ""
