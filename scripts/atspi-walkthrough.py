#!/usr/bin/env python3
"""A whole term in the running program, done only by what a screen reader does over
AT-SPI (accessible actions, the EditableText interface, drop-down entries' own actions;
never a synthesized key or click), each write read back from the store with
vantora-admin. Started by scripts/atspi-walkthrough.sh, which prepares the display, the
buses and a demo school."""

import argparse
import datetime
import json
import os
import re
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_store import Store, expect, reference  # noqa: E402
from atspi_driver import (StepFailed, application, checked, children, choose, dump, find, find_all,  # noqa: E402
                          gone, name_of, press, set_text, text_of, toggle, visible, wait_until)

CHILD = {"name": "Anaïs", "familyName": "Ouali", "mother": "Meriem", "father": "Farouk Ouali",
         "phone": "0555 301 302", "email": "ouali@family.test"}
REJECTED = {"name": "Tarek", "familyName": "Ghali"}
TEACHER = {"familyName": "Brahmi", "name": "Hocine", "phone": "0555 700 800", "email": "hocine@demo-school.test",
           "address": "9 Rue des Oliviers", "newPhone": "0555 700 801"}
EVENT = {"title": "Parents' Evening", "description": "Meet the teachers of the new term.",
         "newDescription": "Meet the teachers of the new term, in the main hall."}
MESSAGE = "Anaïs's first payment is recorded. Welcome to the school."
LEVEL, SUBLEVEL, GROUP = "Starters", "1", "Group 1"

DAY = re.compile(r"^\d{4}-\d{2}-\d{2}$")            # a term's dates
YMED = re.compile(r"^[A-Z][a-z]{2}, \d{1,2}/\d{1,2}/\d{4}$")  # "Sat, 1/2/2027"
DATE_TIME = re.compile(r"^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}(\.\d+)?$")  # a teacher's joinDate


class Walk(Store):
    def __init__(self, args):
        super().__init__(args.admin, args.settings)
        self.args = args
        self.app = None
        self.ids = {}
        self.failed = False
        self.results = []

    # --- the window ------------------------------------------------------------
    def top(self):
        """The topmost layer of the window: a dialog or sheet when one is open, else the page."""
        frame = find(self.app, pyatspi.ROLE_FRAME, what="the window")
        host = children(frame)[0]
        layers = [c for c in children(host) if visible(c)]
        return layers[-1] if layers else host

    def layer_with(self, role, name, timeout=10.0):
        """The top layer, once it holds that control: a dialog or sheet opens as it rises."""
        return wait_until(lambda: self.top() if find_all(self.top(), role, name) else None,
                          'no %s "%s" on top' % (role, name), timeout)

    def on_top(self, role, name=None, starts=None, timeout=10.0):
        """The control on the top layer, waiting for it: the layer changes as pages open."""
        def first():
            found = find_all(self.top(), role, name, starts)
            return found[0] if found else None
        return wait_until(first, "no %s named \"%s\" on top" % (role, name if starts is None else starts + "..."),
                          timeout)

    def button(self, name, root=None, starts=None, timeout=10.0):
        if root is None:
            return self.on_top("button", name, starts, timeout)
        return find(root, "button", name, starts=starts, timeout=timeout)

    def field(self, name, root=None):
        if root is None:
            return self.on_top("text", name)
        return find(root, "text", name, what='field "%s"' % name)

    def section(self, title):
        """Opens a section of the main shell by its side bar entry's Toggle."""
        self.back_to_shell()
        entry = find(self.app, "radio", title)
        if not checked(entry):
            toggle(entry)
        wait_until(lambda: checked(entry), 'side bar entry "%s" not chosen' % title)

    def back_to(self, role, name):
        """Presses "Back" until that control is shown."""
        for _ in range(8):
            if find_all(self.app, role, name):
                return
            press(self.button("Back", self.app))
            time.sleep(0.3)
        raise StepFailed('%s "%s" does not come back' % (role, name))

    def back_to_shell(self):
        self.back_to("radio", "Dashboard")

    def answer(self, title, button):
        """Presses a button of the dialog shown with that title."""
        layer = self.layer_with("label", title)
        press(self.button(button, layer))
        gone(layer, "label", title)

    def pick_date(self, opener, date):
        """Chooses a date in the date picker that `opener` opens, by pressing its day."""
        press(opener)
        picker = find(self.app, pyatspi.ROLE_FILLER, "Choose a date", what="the date picker")
        month = date.strftime("%B %Y")
        for _ in range(30):
            days = [n for n in find_all(picker, "list") if " " in name_of(n)]
            if days and name_of(days[0]) == month:
                break
            shown = datetime.datetime.strptime(name_of(days[0]), "%B %Y").date() if days else date
            press(self.button("Next month" if shown < date.replace(day=1) else "Previous month", picker))
        else:
            raise StepFailed("the date picker does not show %s" % month)
        day = children(days[0])[date.day - 1]
        if str(date.year) not in name_of(day) or str(date.day) not in name_of(day):
            raise StepFailed('day %s is named "%s"' % (date, name_of(day)))
        press(day)
        press(self.button("OK", picker))
        gone(self.app, pyatspi.ROLE_FILLER, "Choose a date")

    # --- the steps -------------------------------------------------------------
    def sign_in(self):
        self.app = application("Vantora", self.args.pid)
        set_text(find(self.app, "text", "Enter your email", timeout=60), self.args.email)
        set_text(find(self.app, "password", "Enter Password"), self.args.password)
        press(find(self.app, "button", "Login"))
        find(self.app, "radio", "Dashboard", timeout=30, what="the main shell after signing in")

    def open_term(self):
        self.section("Dashboard")
        press(self.button("Session"))
        sheet = self.layer_with("button", "Create New Sessing")
        today = datetime.date.today()
        start = (today.replace(day=1) + datetime.timedelta(days=32)).replace(day=1)
        end = (start + datetime.timedelta(days=140)).replace(day=25)
        openers = find_all(sheet, "button", "Choose a date")
        by_label = {o.get_description(): o for o in openers}
        if set(by_label) != {"Start Date:", "End Date:"}:
            raise StepFailed("the panel's date buttons are %s" % sorted(by_label))
        self.pick_date(by_label["Start Date:"], start)
        self.pick_date(by_label["End Date:"], end)
        for shown in (start, end):
            find(sheet, "label", shown.isoformat(), what="the chosen date %s on the panel" % shown)
        press(self.button("Create New Sessing", sheet))
        self.answer("Create a new Session", "Continue")
        self.answer("Session Created!", "Ok")
        sessions = self.documents("Session")
        current = [i for i, s in sessions.items() if s.get("isCurrent") is True]
        if len(current) != 1:
            raise StepFailed("%d current sessions stored" % len(current))
        term = sessions[current[0]]
        expect(term, {"id": current[0], "startDate": start.isoformat(), "endDate": end.isoformat(), "isCurrent": True})
        if any(not isinstance(s.get("isCurrent"), bool) or not DAY.match(s.get("startDate", "")) for s in sessions.values()):
            raise StepFailed("a session is stored in another format")
        self.ids["term"] = current[0]
        self.ids["start"] = start

    def pre_registrations(self):
        self.section("Pre-Registration")
        self.on_top("list", "Pending pre-registrations")
        waiting = set(self.documents("PreRegistered"))
        intake = os.path.join(self.args.work, "intake.json")
        with open(intake, "w", encoding="utf-8") as out:
            json.dump({"preRegistrations": [
                {"name": CHILD["name"], "familyName": CHILD["familyName"], "school": "Oak School",
                 "schoolLevel": "Year 3", "dateOfBirth": "5 / 9 / 2017", "level": LEVEL,
                 "parent": {"name": CHILD["mother"], "familyName": CHILD["father"],
                            "phoneNumber": CHILD["phone"], "email": CHILD["email"]}},
                {"name": REJECTED["name"], "familyName": REJECTED["familyName"], "school": "Elm School",
                 "schoolLevel": "Year 2", "dateOfBirth": "1 / 3 / 2018", "level": "Movers",
                 "parent": {"name": "Nadia", "familyName": "Sofiane Ghali", "phoneNumber": "0555 401 402",
                            "email": "ghali@family.test"}}]}, out, ensure_ascii=False)
        self.admin("intake", intake)
        # Both come while the page is open, without reopening it.
        add = self.button("Add " + CHILD["name"], timeout=10)
        reject = self.button("Reject " + REJECTED["name"], timeout=10)
        press(add)
        gone(self.top(), "button", "Add " + CHILD["name"])
        student_id, student = self.stored("Student", lambda d: d.get("name") == CHILD["name"], "the admitted child")
        parent_path = reference(student.get("parent"))
        parent_id = parent_path.split("/", 1)[1] if parent_path.startswith("Parent/") else None
        parents = self.documents("Parent")
        if parent_id not in parents:
            raise StepFailed("the admitted child's parent %r is not stored" % parent_path)
        expect(parents[parent_id], {"name": CHILD["mother"], "familyName": CHILD["father"], "phoneNumber": CHILD["phone"]})
        expect(student, {"id": student_id, "familyName": CHILD["familyName"], "level": LEVEL,
                         "dateOfBirth": "5 / 9 / 2017", "school": "Oak School"})
        if not YMED.match(student.get("joinDate") or ""):
            raise StepFailed("joinDate stored as %r" % student.get("joinDate"))
        self.never_stored("PreRegistered", lambda d: d.get("name") == CHILD["name"], "the admitted pre-registration")
        press(reject)
        gone(self.top(), "button", "Reject " + REJECTED["name"])
        wait_until(lambda: not [d for d in self.documents("PreRegistered").values() if d.get("name") == REJECTED["name"]],
                   "the rejected pre-registration is still stored")
        self.never_stored("Student", lambda d: d.get("name") == REJECTED["name"], "the rejected child")
        # The button held since before the admission rejected its own card, no other.
        lost = waiting - set(self.documents("PreRegistered"))
        if lost:
            raise StepFailed("other pre-registrations are gone: %s" % sorted(lost))
        self.ids.update(student=student_id, parent=parent_id)

    def place_in_group(self):
        self.section("Manage Students")
        press(self.button(LEVEL))
        press(self.button("Level " + SUBLEVEL))
        # The new term has no groups yet.
        self.on_top("label", "No Groups")
        press(self.button("Add a New Group"))
        group_id, group = self.stored("Group", lambda d: d.get("sessionId") == self.ids["term"], "the new term's group")
        expect(group, {"id": group_id, "name": GROUP, "level": LEVEL, "sublevel": SUBLEVEL, "teacher": ""})
        press(self.button(GROUP))
        press(self.button("Add student"))
        students = find(self.app, "list", "All students")
        row = find(students, "item", starts="%s %s," % (CHILD["familyName"], CHILD["name"]))
        press(row)
        self.button(None, starts="Student: %s," % CHILD["name"], timeout=10)
        wait_until(lambda: self.documents("Student")[self.ids["student"]].get("group") == group_id,
                   "the child's group is not stored")
        self.ids["group"] = group_id

    def pay_session(self):
        card = self.button(None, starts="Student: %s," % CHILD["name"])
        if card.get_description() != "Not paid in this session":
            raise StepFailed("the card says %r before paying" % card.get_description())
        press(card)
        toggle(find(self.app, "radio", "Parent's Information", timeout=10))
        press(self.button("Pay Session"))
        dialog = self.layer_with("label", "Session Payement")
        set_text(self.field("Amount", dialog), "6000")
        press(self.button("Pay", dialog))
        gone(dialog, "label", "Session Payement")
        payment_id, payment = self.stored(
            "Payment", lambda d: d.get("student") == self.ids["student"] and d.get("sessionId") == self.ids["term"],
            "the session payment")
        expect(payment, {"id": payment_id, "amount": "6000"})
        if not YMED.match(payment.get("date") or ""):
            raise StepFailed("the payment's date is stored as %r" % payment.get("date"))
        self.back_to_shell()

    def teacher(self):
        self.section("Dashboard")
        press(self.button("Add a Teacher"))
        for label, key in (("Family Name", "familyName"), ("Name", "name"), ("Phone number", "phone"),
                           ("Email", "email"), ("Address", "address")):
            set_text(self.field(label), TEACHER[key])
        press(self.button("Add Teacher"))
        find(self.app, "radio", "Dashboard", timeout=10, what="the shell after adding the teacher")
        teacher_id, stored = self.stored("Teacher", lambda d: d.get("email") == TEACHER["email"], "the new teacher")
        expect(stored, {"id": teacher_id, "name": TEACHER["name"], "familyName": TEACHER["familyName"],
                        "phoneNumber": TEACHER["phone"], "address": TEACHER["address"]})
        if not DATE_TIME.match(stored.get("joinDate") or ""):
            raise StepFailed("the teacher's joinDate is stored as %r" % stored.get("joinDate"))

        self.section("Manage teachers")
        press(self.button("Edit " + TEACHER["name"], timeout=10))
        set_text(self.field("Phone number"), TEACHER["newPhone"])
        press(self.button("Update Teacher"))
        wait_until(lambda: self.documents("Teacher")[teacher_id].get("phoneNumber") == TEACHER["newPhone"],
                   "the teacher's new phone number is not stored")
        self.back_to_shell()
        self.section("Manage teachers")
        press(self.button("Delete " + TEACHER["name"], timeout=10))
        self.answer("Delete teacher", "Yes")
        wait_until(lambda: teacher_id not in self.documents("Teacher"), "the deleted teacher is still stored")
        gone(self.top(), "button", "Edit " + TEACHER["name"])

    def event(self):
        self.section("Dashboard")
        press(self.button("Add an Event"))
        page = self.layer_with("text", "Event Title")
        set_text(self.field("Event Title", page), EVENT["title"])
        start = datetime.date.today() + datetime.timedelta(days=3)
        self.pick_date(self.field("Start Date", page), start)
        self.pick_date(self.field("End Date", page), start)
        set_text(self.field("Description", page), EVENT["description"])
        press(self.button("Add", page))
        event_id, stored = self.stored("Event", lambda d: d.get("title") == EVENT["title"], "the new event")
        date = "%d/%d/%d" % (start.month, start.day, start.year)
        expect(stored, {"id": event_id, "startDate": date, "endDate": date, "description": EVENT["description"]})

        self.section("Events & Messages")
        press(self.button("Edit " + EVENT["title"], timeout=10))
        set_text(self.field("Description"), EVENT["newDescription"])
        press(self.button("Edit"))
        wait_until(lambda: self.documents("Event")[event_id].get("description") == EVENT["newDescription"],
                   "the event's new description is not stored")

    def message(self):
        self.section("Events & Messages")
        press(self.button("Messages"))
        press(self.button("Send A New Message"))
        dialog = self.layer_with("combo", "Parent")
        parent = "%s %s" % (CHILD["mother"], CHILD["father"])
        choose(find(dialog, "combo", "Parent"), parent)
        set_text(self.field("Message", dialog), MESSAGE)
        press(self.button("Send", dialog))
        def sent():
            exported = json.loads(self.admin("export"))["documents"]
            return [d for d in exported if re.match(r"^messages/[^/]+/message/[^/]+$", d["path"])
                    and d["data"].get("message") == MESSAGE] or None
        sent = wait_until(sent, "the message is not stored")
        if len(sent) != 1:
            raise StepFailed("%d messages stored" % len(sent))
        expect(sent[0]["data"], {"receiverId": self.ids["parent"], "senderEmail": self.args.email})

    def search(self):
        self.back_to_shell()
        field = find(self.app, "text", "Search")
        set_text(field, "anais ouali")
        results = find(self.app, "list", "Search results", timeout=10)
        row = find(results, "item", starts="Student: %s %s" % (CHILD["name"], CHILD["familyName"]), timeout=10)
        found = self.admin("find", "anais ouali")
        if "Student/" + self.ids["student"] not in found:
            raise StepFailed("vantora-admin find does not find the child: %r" % found)
        press(row)
        find(self.app, "label", "%s %s" % (CHILD["name"], CHILD["familyName"]), timeout=10,
             what="the child's page opened from the search")

    def edit_student(self):
        press(self.button("Edit the student", self.app))
        set_text(self.field("School"), "Cedar School")
        press(self.button("Edit"))
        wait_until(lambda: self.documents("Student")[self.ids["student"]].get("school") == "Cedar School",
                   "the student's new school is not stored")
        self.back_to("radio", "Parent's Information")
        student = self.documents("Student")[self.ids["student"]]
        expect(student, {"name": CHILD["name"], "group": self.ids["group"], "parent": {"$reference": "Parent/" + self.ids["parent"]}})

    def edit_parent(self):
        toggle(find(self.app, "radio", "Parent's Information", timeout=10))
        press(self.button("Edit the parents", self.app))
        set_text(self.field("Profession"), "Pharmacist")
        press(self.button("Edit"))
        wait_until(lambda: self.documents("Parent")[self.ids["parent"]].get("proffession") == "Pharmacist",
                   "the parent's profession is not stored")

    def fees(self):
        self.section("Fees")
        set_text(self.field("Fee for " + LEVEL), "7500")
        press(self.button("Save the levels' fees"))
        fee_id = "%s-level-%s" % (self.ids["term"], LEVEL)
        fee = wait_until(lambda: self.documents("Fee").get(fee_id), "no fee stored as %s" % fee_id)
        expect(fee, {"id": fee_id, "sessionId": self.ids["term"], "level": LEVEL, "amount": {"$integer": "750000"},
                     "setBy": self.args.email})

    def take_payment(self):
        self.back_to_shell()
        set_text(find(self.app, "text", "Search"), "ouali")
        results = find(self.app, "list", "Search results", timeout=10)
        press(find(results, "item", starts="Family:", timeout=10))
        find(self.app, "label", "Family account", timeout=10)
        press(self.button("Take a payment", self.app))
        dialog = find(self.app, name="Take a payment", test=lambda n: n.get_role_name() != "push button")
        chosen = find(dialog, "check", "Pay for %s %s" % (CHILD["name"], CHILD["familyName"]))
        # Every child of the family is offered, chosen at first: left out, then back in.
        if checked(chosen):
            toggle(chosen)
            wait_until(lambda: not checked(chosen), '"%s" stays chosen' % name_of(chosen))
        toggle(chosen)
        wait_until(lambda: checked(chosen), '"%s" is not chosen' % name_of(chosen))
        amount = self.field("Amount for %s %s" % (CHILD["name"], CHILD["familyName"]), dialog)
        if text_of(amount) not in ("1500.00", "1500"):
            raise StepFailed("the amount starts at %r, not what the child owes" % text_of(amount))
        set_text(amount, "1000")
        find(dialog, "label", "Total: 1,000.00 DZD", what="the payment's total")
        choose(find(dialog, "combo", "Method"), "Cash")
        press(self.button("Take the payment", dialog))
        receipt_id, receipt = self.stored("Receipt", lambda d: d.get("parent") == self.ids["parent"], "the receipt")
        # Receipts are numbered per school year, which begins on 1 September.
        today = datetime.date.today()
        year = today.year - (1 if today.month < 9 else 0)
        expect(receipt, {"id": receipt_id, "number": "%d-0001" % year, "schoolYear": {"$integer": str(year)},
                         "sequence": {"$integer": "1"}, "method": "cash", "currency": "DZD",
                         "total": {"$integer": "100000"}, "balanceAfter": {"$integer": "50000"},
                         "family": "%s & %s" % (CHILD["father"], CHILD["mother"]), "cancelled": False,
                         "receivedBy": self.args.email})
        lines = receipt.get("lines") or []
        if len(lines) != 1:
            raise StepFailed("the receipt has %d lines" % len(lines))
        payment_id, payment = self.stored("Payment", lambda d: d.get("receipt") == receipt_id, "the receipt's payment")
        expect(lines[0], {"student": self.ids["student"], "studentName": "%s %s" % (CHILD["name"], CHILD["familyName"]),
                          "sessionId": self.ids["term"], "amount": {"$integer": "100000"}, "payment": payment_id})
        expect(payment, {"id": payment_id, "student": self.ids["student"], "amount": "1000",
                         "sessionId": self.ids["term"], "method": "cash", "receivedBy": self.args.email})
        if not YMED.match(payment.get("date") or ""):
            raise StepFailed("the payment's date is stored as %r" % payment.get("date"))
        counter = self.documents("ReceiptCounter").get(str(year))
        expect(counter or {}, {"year": {"$integer": str(year)}, "last": {"$integer": "1"}})

    def outstanding(self):
        self.section("Outstanding")
        rows = self.on_top("list", "Children who still owe")
        row = find(rows, "item", starts="%s %s, " % (CHILD["name"], CHILD["familyName"]), timeout=10)
        # The row tells what a sighted user reads in its columns.
        for told in ("Group: %s %s – %s" % (LEVEL, SUBLEVEL, GROUP), "Family: %s & %s" % (CHILD["father"], CHILD["mother"]),
                     "Fee: 7,500.00 DZD", "Paid: 7,000.00 DZD", "Owed: 500.00 DZD"):
            if told not in name_of(row):
                raise StepFailed('the row "%s" does not tell "%s"' % (name_of(row), told))
        find(self.top(), "label", "1 shown, owing 500.00 DZD", what="the outstanding list's summary")
        find(self.top(), "label", starts="Expected 7,500.00 DZD · collected 7,000.00 DZD · outstanding 500.00 DZD",
             what="the term's totals")
        press(row)
        find(self.app, "label", "Family account", timeout=10, what="the family's account opened from the list")

    def end_term(self):
        self.section("Archive")
        press(self.button("End Session"))
        self.answer("Are you sure?", "Confirm")
        wait_until(lambda: not [s for s in self.documents("Session").values() if s.get("isCurrent")],
                   "a session is still current")
        self.section("Dashboard")
        self.section("Archive")
        page = self.top()
        choose(find(page, "combo", "Session"), self.ids["start"].isoformat())
        choose(find(page, "combo", "Level"), LEVEL)
        choose(find(page, "combo", "Sub-Level"), SUBLEVEL)
        choose(find(page, "combo", "Group", test=lambda n: bool(n.get_child_count())), GROUP)
        press(self.button("Search", page))
        students = find(page, "list", "Students of the group", timeout=10)
        find(students, "item", starts="Student: %s," % CHILD["name"], timeout=10)

    # --- running ---------------------------------------------------------------
    def run(self):
        steps = [
            ("sign in", self.sign_in),
            ("open a term", self.open_term),
            ("take in two pre-registrations, admit one, reject the other", self.pre_registrations),
            ("put the child in a group", self.place_in_group),
            ("pay the session on the parent's page", self.pay_session),
            ("add, edit and delete a teacher", self.teacher),
            ("add and edit an event", self.event),
            ("send the parent a message", self.message),
            ("find the child with the search field and open it", self.search),
            ("edit the student", self.edit_student),
            ("edit the parent", self.edit_parent),
            ("set the level's fee on the Fees page", self.fees),
            ("take a payment on the family's account", self.take_payment),
            ("find the child on the Outstanding page", self.outstanding),
            ("end the term and find the group in the archive", self.end_term),
        ]
        for number, (title, step) in enumerate(steps, 1):
            if self.failed:
                print("not run   %2d %s" % (number, title), flush=True)
                continue
            began = time.monotonic()
            try:
                if self.program_ended():
                    raise StepFailed("the program has ended")
                step()
                self.results.append("ok")
                print("ok        %2d %s (%.1f s)" % (number, title, time.monotonic() - began), flush=True)
            except StepFailed as failure:
                self.failed = True
                self.results.append("FAILED")
                print("FAILED    %2d %s: %s" % (number, title, failure), flush=True)
                self.keep_tree(number)
        passed = sum(1 for line in self.results if line == "ok")
        failed = sum(1 for line in self.results if line == "FAILED")
        print("walkthrough: %d passed, %d failed, %d skipped" % (passed, failed, len(steps) - passed - failed), flush=True)
        return 1 if self.failed else 0

    def program_ended(self):
        try:
            os.kill(self.args.pid, 0)
            return False
        except OSError:
            return True

    def keep_tree(self, number):
        if self.app is None:
            return
        path = os.path.join(self.args.work, "tree-step-%d.txt" % number)
        try:
            with open(path, "w", encoding="utf-8") as out:
                dump(self.app, out)
            print("          the accessible tree then: %s" % path, flush=True)
        except Exception as error:  # the program may be gone
            print("          no tree: %s" % error, flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--admin", required=True)
    parser.add_argument("--settings", required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--email", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--work", required=True)
    return Walk(parser.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
