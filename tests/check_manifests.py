#!/usr/bin/env python3
"""The application manifests of the built programs, read back from the files.

Reads resource type 24 (RT_MANIFEST), number 1, out of Quorvex.exe and
setup.exe of a build tree (the PE resource section, parsed here: no tool of
the build is trusted to say what the file holds) and checks it as XML:

  - one manifest, number 1, in UTF-8, well-formed;
  - the root is "assembly" of "urn:schemas-microsoft-com:asm.v1", manifest
    version 1.0, with an assemblyIdentity of type win32 whose processor
    architecture fits the program ("*" or the width's own);
  - trustInfo is a child of the root in "urn:schemas-microsoft-com:asm.v2"
    (Windows XP refuses a program whose trustInfo sits in the v1 namespace),
    with security / requestedPrivileges / requestedExecutionLevel: level
    requireAdministrator for Quorvex.exe, asInvoker for setup.exe, uiAccess
    false;
  - compatibility (compatibility.v1) / application lists supportedOS for
    exactly Windows Vista, 7, 8, 8.1 and 10;
  - no element declares one namespace twice (Windows XP SP2 and Server 2003
    without SP1 crash on that) and no dependency on the common controls
    ("Microsoft.Windows.Common-Controls", version 6: the classic look stays).

    check_manifests.py BUILD_DIR 32|64     the programs of a build tree
    check_manifests.py --seeded-faults     the checks on a good manifest and
                                           on copies with one fault each

Exit code 0 when everything holds, 1 otherwise.
"""
import struct
import sys
import xml.dom
import xml.dom.minidom
from xml.parsers.expat import ExpatError

RT_MANIFEST = 24
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V2 = "urn:schemas-microsoft-com:asm.v2"
COMPATIBILITY_V1 = "urn:schemas-microsoft-com:compatibility.v1"
# The supportedOS identifiers as Microsoft's manifest documentation lists them.
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10",
}
PROGRAMS = {"Quorvex.exe": "requireAdministrator", "setup.exe": "asInvoker"}
ARCHITECTURES = {"32": {"*", "x86"}, "64": {"*", "amd64"}}
PE_MACHINES = {"32": 0x14C, "64": 0x8664}


class Fault(Exception):
    pass


# ---------------------------------------------------------------- the PE file

def resources_of(data, width):
    """{(type, name): {language: bytes}} for numbered resources of a PE file."""
    if data[:2] != b"MZ":
        raise Fault("not a program file (no MZ header)")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise Fault("no PE header")
    machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
    if machine != PE_MACHINES[width]:
        raise Fault("machine 0x%X is not the %s-bit one" % (machine, width))
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + {0x10B: 96, 0x20B: 112}[magic]
    count = struct.unpack_from("<I", data, directories - 4)[0]
    if count < 3:
        return {}
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if resource_rva == 0:
        return {}
    table = optional + optional_size
    spans = []
    for index in range(sections):
        _, virtual_size, address, raw_size, raw_at = struct.unpack_from("<8sIIII", data, table + 40 * index)
        spans.append((address, max(virtual_size, raw_size), raw_at))

    def offset(rva):
        for address, size, raw_at in spans:
            if address <= rva < address + size:
                return raw_at + rva - address
        raise Fault("address 0x%X lies in no section" % rva)

    base = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<HH", data, base + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory + 16 + 8 * index)
            yield (None if name & 0x80000000 else name), bool(target & 0x80000000), target & 0x7FFFFFFF

    found = {}
    for kind, kind_is_directory, kind_at in entries(0):
        if kind is None or not kind_is_directory:
            continue
        for name, name_is_directory, name_at in entries(kind_at):
            if name is None or not name_is_directory:
                continue
            for language, is_directory, leaf in entries(name_at):
                if is_directory:
                    raise Fault("resource %d/%d has a fourth level" % (kind, name))
                rva, size = struct.unpack_from("<II", data, base + leaf)
                found.setdefault((kind, name), {})[language] = data[offset(rva):offset(rva) + size]
    return found


def manifest_of(path, width):
    with open(path, "rb") as f:
        resources = resources_of(f.read(), width)
    manifests = {name: languages for (kind, name), languages in resources.items() if kind == RT_MANIFEST}
    if list(manifests) != [1]:
        raise Fault("manifests numbered %s, not exactly number 1" % (sorted(manifests) or "none"))
    languages = manifests[1]
    if len(languages) != 1:
        raise Fault("manifest 1 comes in %d languages" % len(languages))
    return next(iter(languages.values()))


# ---------------------------------------------------------------- the XML

def children(element, namespace, name):
    return [node for node in element.childNodes
            if node.nodeType == node.ELEMENT_NODE and node.namespaceURI == namespace and node.localName == name]


def only_child(element, namespace, name):
    found = children(element, namespace, name)
    if len(found) != 1:
        where = element.localName if element.nodeType == element.ELEMENT_NODE else "the document"
        raise Fault("%d elements {%s}%s in %s, not one" % (len(found), namespace, name, where))
    return found[0]


def all_elements(node):
    for child in node.childNodes:
        if child.nodeType == child.ELEMENT_NODE:
            yield child
            yield from all_elements(child)


def check_manifest(text, level, width):
    """Raises Fault with the first finding."""
    try:
        document = xml.dom.minidom.parseString(text)
    except ExpatError as error:
        raise Fault("not well-formed XML: %s" % error)
    if not text.lstrip(b"\xef\xbb\xbf").startswith(b"<?xml"):
        raise Fault("no XML declaration")
    try:
        text.decode("utf-8")
    except UnicodeDecodeError:
        raise Fault("not UTF-8")

    for element in all_elements(document):
        declared = [value for name, value in element.attributes.items() if name == "xmlns" or name.startswith("xmlns:")]
        twice = sorted({uri for uri in declared if declared.count(uri) > 1})
        if twice:
            raise Fault("element %s declares the namespace %s twice" % (element.tagName, ", ".join(twice)))
        if element.localName == "assemblyIdentity" and \
                element.getAttribute("name").lower() == "microsoft.windows.common-controls":
            raise Fault("a dependency on the common controls %s" % element.getAttribute("version"))
    if any(element.localName == "dependency" for element in all_elements(document)):
        raise Fault("a dependency on another assembly")

    root = document.documentElement
    if (root.namespaceURI, root.localName) != (ASM_V1, "assembly"):
        raise Fault("the root is {%s}%s, not {%s}assembly" % (root.namespaceURI, root.localName, ASM_V1))
    if root.getAttribute("manifestVersion") != "1.0":
        raise Fault("manifestVersion is %r" % root.getAttribute("manifestVersion"))

    identity = only_child(root, ASM_V1, "assemblyIdentity")
    if identity.getAttribute("type") != "win32" or not identity.getAttribute("name"):
        raise Fault("the assemblyIdentity lacks type win32 or a name")
    if identity.getAttribute("processorArchitecture") not in ARCHITECTURES[width]:
        raise Fault("processorArchitecture %r on a %s-bit program"
                    % (identity.getAttribute("processorArchitecture"), width))
    version = identity.getAttribute("version").split(".")
    if len(version) != 4 or not all(part.isdigit() for part in version):
        raise Fault("the assembly version %r is not four numbers" % identity.getAttribute("version"))

    found = [element for element in all_elements(document) if element.localName == "trustInfo"]
    if len(found) != 1 or found[0].parentNode is not root:
        raise Fault("%d trustInfo elements, not one child of the root" % len(found))
    if found[0].namespaceURI != ASM_V2:
        raise Fault("trustInfo is in %s, not in %s" % (found[0].namespaceURI, ASM_V2))
    request = only_child(only_child(only_child(found[0], ASM_V2, "security"), ASM_V2, "requestedPrivileges"),
                         ASM_V2, "requestedExecutionLevel")
    if request.getAttribute("level") != level:
        raise Fault("execution level %r, not %r" % (request.getAttribute("level"), level))
    if request.getAttribute("uiAccess") != "false":
        raise Fault("uiAccess is %r" % request.getAttribute("uiAccess"))

    application = only_child(only_child(root, COMPATIBILITY_V1, "compatibility"), COMPATIBILITY_V1, "application")
    systems = [element.getAttribute("Id").lower() for element in children(application, COMPATIBILITY_V1, "supportedOS")]
    if sorted(systems) != sorted(SUPPORTED_OS):
        missing = [SUPPORTED_OS[key] for key in SUPPORTED_OS if key not in systems]
        raise Fault("supportedOS %s (missing: %s)" % (systems, ", ".join(missing) or "none"))


# ---------------------------------------------------------------- the runs

def check_programs(build, width):
    failed = 0
    for program, level in PROGRAMS.items():
        path = "%s/%s" % (build, program)
        try:
            text = manifest_of(path, width)
            check_manifest(text, level, width)
            print("%s: manifest 1 (%d bytes): %s, Windows Vista to 10" % (program, len(text), level))
        except (Fault, OSError, struct.error, KeyError) as fault:
            print("%s: %s" % (program, fault))
            failed = 1
    return failed


GOOD = b"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <assemblyIdentity type="win32" name="Seeded.Faults" version="1.0.0.0" processorArchitecture="*"/>
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">
    <security><requestedPrivileges>
      <requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>
    </requestedPrivileges></security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/>
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>
      <supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
</assembly>
"""

# Each a copy of the good manifest with one fault, and the finding expected.
SEEDED = [
    ("trustInfo in the v1 namespace",
     GOOD.replace(b'<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">', b"<trustInfo>"),
     "trustInfo is in urn:schemas-microsoft-com:asm.v1"),
    ("trustInfo in the v3 namespace",
     GOOD.replace(b"asm.v2", b"asm.v3"), "trustInfo is in urn:schemas-microsoft-com:asm.v3"),
    ("the v1 namespace declared twice on the root",
     GOOD.replace(b'manifestVersion="1.0">', b'xmlns:asmv1="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">'),
     "declares the namespace urn:schemas-microsoft-com:asm.v1 twice"),
    ("the v2 namespace declared twice on trustInfo",
     GOOD.replace(b'<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">',
                  b'<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2" xmlns:v2="urn:schemas-microsoft-com:asm.v2">'),
     "declares the namespace urn:schemas-microsoft-com:asm.v2 twice"),
    ("a common controls 6 dependency",
     GOOD.replace(b"  <trustInfo", b'  <dependency><dependentAssembly><assemblyIdentity type="win32" '
                  b'name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="*" '
                  b'publicKeyToken="6595b64144ccf1df" language="*"/></dependentAssembly></dependency>\n  <trustInfo'),
     "a dependency on the common controls 6.0.0.0"),
    ("asInvoker where administrator is required",
     GOOD.replace(b"requireAdministrator", b"asInvoker"), "execution level 'asInvoker'"),
    ("uiAccess true", GOOD.replace(b'uiAccess="false"', b'uiAccess="true"'), "uiAccess is 'true'"),
    ("no Windows 10",
     GOOD.replace(b'      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>\n', b""), "missing: Windows 10"),
    ("no compatibility section",
     GOOD[:GOOD.index(b"  <compatibility")] + b"</assembly>\n", "0 elements {%s}compatibility" % COMPATIBILITY_V1),
    ("a 64-bit identity", GOOD.replace(b'processorArchitecture="*"', b'processorArchitecture="amd64"'),
     "processorArchitecture 'amd64' on a 32-bit program"),
    ("not well-formed", GOOD.replace(b"</security>", b""), "not well-formed XML"),
    ("two trustInfo elements",
     GOOD.replace(b"  <compatibility", GOOD[GOOD.index(b"  <trustInfo"):GOOD.index(b"  <compatibility")]
                  + b"  <compatibility"), "2 trustInfo elements"),
]


def check_seeded_faults():
    failed = 0
    try:
        check_manifest(GOOD, "requireAdministrator", "32")
        print("the good manifest: passes")
    except Fault as fault:
        print("the good manifest: FAILED: %s" % fault)
        failed = 1
    for title, text, expected in SEEDED:
        try:
            check_manifest(text, "requireAdministrator", "32")
            print("%s: passed, but must fail" % title)
            failed = 1
        except Fault as fault:
            if expected in str(fault):
                print("%s: fails: %s" % (title, fault))
            else:
                print("%s: fails for another reason: %s (expected %r)" % (title, fault, expected))
                failed = 1
    return failed


def main():
    if sys.argv[1:] == ["--seeded-faults"]:
        return check_seeded_faults()
    if len(sys.argv) != 3 or sys.argv[2] not in ("32", "64"):
        print(__doc__)
        return 2
    return check_programs(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    sys.exit(main())
