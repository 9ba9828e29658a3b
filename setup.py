# SPDX-License-Identifier: MIT
"""The build step of the Python package (pyproject.toml holds the rest): CMake builds
libvarneth and the converter programs, without tests, into the setuptools build
folder, and they go into the package as varneth/_native/:

    lib/libvarneth.so.1            the library
    lib/vrncv*.exe                 the converters, in the library's own folder
    etc/varneth/registry.reg       a registry file without "Path"

The library reads etc/varneth/registry.reg below the parent of its folder before the
system's; finding no "Path" there, it takes its own folder as the data directory, so
the package's library starts the package's converters, never another installation's.
varneth/_location.py, which the CMake installation writes for its own layout, names
the package's library. The wheel holds programs for one platform and no Python
extension: py3-none-linux_x86_64."""

import json
import os
import re
import shutil
import subprocess

from setuptools import Distribution, setup
from setuptools.command.build_py import build_py

try:
    from setuptools.command.bdist_wheel import bdist_wheel
except ImportError:  # setuptools before 70 has it from wheel
    from wheel.bdist_wheel import bdist_wheel

SOURCE = os.path.dirname(os.path.abspath(__file__))
LIBRARY = "_native/lib/libvarneth.so.1"
REGISTRY = """Windows Registry Editor Version 5.00

; The registry file of the Python package's libvarneth, which the library reads before
; the system's. It names no "Path" on purpose: the library then takes its own folder as
; the data directory and starts the converters beside it, those of this package.
"""


def project_version():
    """The version of CMakeLists.txt's project(), the one home of the version."""
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as lists:
        return re.search(r"project\(\w+ VERSION ([0-9.]+)", lists.read()).group(1)


def load_json(folder, name):
    with open(os.path.join(folder, name), encoding="utf-8") as reply:
        return json.load(reply)


def configure(build_dir):
    """Configures the CMake build, asking its file API for the targets' artefacts."""
    query = os.path.join(build_dir, ".cmake", "api", "v1", "query", "codemodel-v2")
    os.makedirs(os.path.dirname(query), exist_ok=True)
    open(query, "w").close()
    subprocess.check_call([
        "cmake", "-S", SOURCE, "-B", build_dir, "-DBUILD_TESTING=OFF",
        "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_INSTALL_LIBDIR=lib",
        "-DCMAKE_SKIP_BUILD_RPATH=ON"])


def native_targets(build_dir):
    """{target: artefact path} of the library and of every converter program."""
    reply = os.path.join(build_dir, ".cmake", "api", "v1", "reply")
    index = load_json(reply, max(n for n in os.listdir(reply) if n.startswith("index-")))
    codemodel = next(o for o in index["objects"] if o["kind"] == "codemodel")
    model = load_json(reply, codemodel["jsonFile"])
    found = {}
    for target in model["configurations"][0]["targets"]:
        if target["name"] == "varneth_library" or re.fullmatch(r"vrncv\w+\.exe", target["name"]):
            artefact = load_json(reply, target["jsonFile"])["artifacts"][0]["path"]
            found[target["name"]] = os.path.join(build_dir, artefact)
    if "varneth_library" not in found or "vrncvpdf.exe" not in found:
        raise RuntimeError("varneth: the CMake build has no library or no PDF converter")
    return found


def build_native(build_dir):
    configure(build_dir)
    targets = native_targets(build_dir)
    parallel = [] if os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") else ["-j", str(os.cpu_count() or 1)]
    subprocess.check_call(["cmake", "--build", build_dir, *parallel, "--target", *sorted(targets)])
    return targets


class BuildPackage(build_py):
    """The module, then the native part beside it and the _location.py naming it."""

    def run(self):
        super().run()
        build_dir = os.path.join(self.get_finalized_command("build").build_temp, "cmake")
        targets = build_native(os.path.abspath(build_dir))
        package = os.path.join(self.build_lib, "varneth")
        native = os.path.join(package, "_native")
        shutil.rmtree(native, ignore_errors=True)
        os.makedirs(os.path.join(native, "lib"))
        for name, path in targets.items():
            target = LIBRARY if name == "varneth_library" else "_native/lib/" + name
            shutil.copy2(path, os.path.join(package, target))
        os.makedirs(os.path.join(native, "etc", "varneth"))
        with open(os.path.join(native, "etc", "varneth", "registry.reg"), "w") as registry:
            registry.write(REGISTRY)
        with open(os.path.join(SOURCE, "python", "varneth", "_location.py.in")) as template:
            location = template.read().replace("@VARNETH_PYTHON_TO_LIBRARY@", LIBRARY)
        with open(os.path.join(package, "_location.py"), "w") as written:
            written.write(location)


class NativeDistribution(Distribution):
    """A distribution with binaries: installed into the platform's library folder, and
    its wheel is not pure."""

    def has_ext_modules(self):
        return True


class PlatformWheel(bdist_wheel):
    """A wheel for any Python 3 of this platform: the package has programs, not
    extensions."""

    def get_tag(self):
        return ("py3", "none", super().get_tag()[2])


setup(version=project_version(), distclass=NativeDistribution,
      cmdclass={"build_py": BuildPackage, "bdist_wheel": PlatformWheel},
      options={"build": {"build_base": os.path.join("build", "python")}})
