#!/usr/bin/env python3
"""Checks that the mingw-built host and a Microsoft-ABI engine agree on the
engine contract, by compiling both sides for 32-bit x86 and reading the
disassembly: the table's slot order, `this` in ECX, each argument's stack
slot (first argument nearest the return address), and the callee popping
its arguments (`ret $4n`).

usage: check_abi.py <source root> <work folder> [clang++ mingw-g++ lld-link llvm-objdump mingw-objdump]

The tools default to their plain names; the build passes the ones it found
(Debian names some with a version suffix)."""
import os, re, subprocess, sys

OPS = [("AttachHandler", 1), ("PostShellMessage", 2), ("LoadResourceArchives", 2), ("LoadGameCode", 0),
       ("PutGameOptions", 2), ("DropClient", 1), ("QueryClientPing", 2), ("FetchLastError", 2), ("RunFrame", 1),
       ("StartNetworking", 2), ("ListNetServices", 1), ("ReleaseNetServices", 1), ("UseNetService", 1),
       ("HostSession", 1)]
CALLBACKS = [("NotifyShellMessage", 2), ("NotifyConsoleText", 1), ("NotifyOutOfMemory", 0), ("NotifyRawData", 4)]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def functions(listing):
    """Function name (demangled, as the disassembler prints it) -> instruction lines."""
    out, name = {}, None
    for line in listing.splitlines():
        m = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if m:
            name = m.group(1)
            out[name] = []
        elif name and re.match(r"^\s+[0-9a-f]+:\s", line):
            out[name].append(re.sub(r"^\s+[0-9a-f]+:\s+", "", line).split("#")[0].strip())
    return out


def find(funcs, cls, op):
    for name, body in funcs.items():
        if f"{cls}::{op}(" in name:
            return name, body
    return None, None


def ret_bytes(body):
    for ins in body:
        m = re.match(r"^ret[l]?\s*(?:\$(0x[0-9a-f]+|\d+))?$", ins)
        if m:
            return int(m.group(1), 0) if m.group(1) else 0
    return None


def callee_side(funcs, cls, ops, who):
    for op, n in ops:
        name, body = find(funcs, cls, op)
        check(body is not None, f"{who}: no {cls}::{op}")
        if body is None:
            continue
        check(ret_bytes(body) == 4 * n, f"{who}: {op} does not pop its {4 * n} bytes of arguments (ret)")
        # `this` arrives in ECX: the first use of ECX reads it (as a base).
        first = next((i for i in body if "%ecx" in i), None)
        check(first is not None and re.search(r"\(%ecx\)", first) is not None,
              f"{who}: {op} does not take `this` from ECX ({first})")
        # Argument k lives at 4k(%esp) on entry (no frame is set up first).
        for k in range(1, n + 1):
            check(any(re.search(rf"(?<![0-9a-fx]){hex(4 * k)}\(%esp\)|(?<![0-9x]){4 * k}\(%esp\)", i) for i in body),
                  f"{who}: {op} does not read argument {k} at {4 * k}(%esp)")


def main():
    root, work = sys.argv[1], sys.argv[2]
    tools = sys.argv[3:8] + ["clang++", "i686-w64-mingw32-g++-posix", "lld-link", "llvm-objdump",
                             "i686-w64-mingw32-objdump"][len(sys.argv[3:8]):]
    clangxx, mingw_cxx, lld_link, llvm_objdump, mingw_objdump = tools
    os.makedirs(work, exist_ok=True)
    engine_obj = os.path.join(work, "msvc_engine.obj")
    host_obj = os.path.join(work, "host_probe.o")
    run(clangxx, "--target=i686-pc-windows-msvc", "-std=c++20", "-O1", "-fno-rtti", "-fno-exceptions",
        "-ffreestanding", "-nostdinc++", "-I" + os.path.join(root, "tests/abi/include"), "-I" + root,
        "-c", os.path.join(root, "tests/abi/MsvcEngine.cpp"), "-o", engine_obj)
    run(mingw_cxx, "-std=c++20", "-O1", "-I" + root, "-c",
        os.path.join(root, "tests/abi/HostProbe.cpp"), "-o", host_obj)
    # The engine links as a DLL without a C run-time, its entries by ordinal.
    run(lld_link, "/dll", "/noentry", "/nodefaultlib", "/machine:x86", "/def:" + os.path.join(root, "tests/abi/probe.def"),
        "/out:" + os.path.join(work, "probe.dll"), engine_obj)

    engine = functions(run(llvm_objdump, "-d", "--no-show-raw-insn", "-C", engine_obj))
    host = functions(run(mingw_objdump, "-d", "--no-show-raw-insn", "-C", host_obj))

    # Microsoft side: every operation is a public virtual __thiscall member.
    for op, _ in OPS:
        name, _ = find(engine, "ProbeEngine", op)
        check(name is not None and "virtual" in name and "__thiscall" in name,
              f"msvc: {op} is not a virtual __thiscall member ({name})")
    callee_side(engine, "ProbeEngine", OPS, "msvc")
    callee_side(host, "ProbeHandler", CALLBACKS, "mingw")

    # Table order. Microsoft: the table's relocations in slot order.
    relocs = run(llvm_objdump, "-r", engine_obj)
    table = [re.search(r"\?(\w+)@ProbeEngine", l).group(1) for l in relocs.splitlines() if "@ProbeEngine@" in l and "IMAGE_REL_I386_DIR32" in l and l.split()[0].startswith("000000") and ".rdata" not in l]
    check(table[:len(OPS)] == [op for op, _ in OPS], f"msvc: table order {table}")
    # mingw: the handler's table after offset-to-top and type information.
    hrel = run(mingw_objdump, "-r", "-C", host_obj)
    section = hrel.split("_ZTV12ProbeHandler")[-1] if "_ZTV12ProbeHandler" in hrel else ""
    slots = re.findall(r"^([0-9a-f]+) \S+\s+ProbeHandler::(\w+)\(", section, re.M)
    check([name for _, name in slots] == [cb for cb, _ in CALLBACKS] and
          [int(off, 16) for off, _ in slots] == [8 + 4 * i for i in range(len(CALLBACKS))],
          f"mingw: handler table {slots}")

    # Calls. Microsoft engine -> handler: slot offsets, `this` in ECX, the
    # arguments pushed right to left, nothing popped by the caller.
    for op, slot, pushed in [("PostShellMessage", 0, 2), ("LoadResourceArchives", 1, 1), ("LoadGameCode", 2, 0),
                             ("PutGameOptions", 3, 4)]:
        _, body = find(engine, "ProbeEngine", op)
        at = next((i for i, ins in enumerate(body or []) if ins.startswith("call")), None)
        check(at is not None and re.search(rf"\*{4 * slot if slot else ''}\(%eax\)", body[at]) is not None,
              f"msvc: {op} does not call handler slot {slot}")
        if at is None:
            continue
        check(any(re.search(r",\s*%ecx$", i) for i in body[:at]), f"msvc: {op} does not pass `this` in ECX")
        check(sum(1 for i in body[:at] if i.startswith("push")) == pushed, f"msvc: {op} pushes the wrong count")
        check(not any(re.match(r"^add[l]?\s+\$.*%esp", i) for i in body[at + 1:]), f"msvc: {op} pops after the call")
    _, body = find(engine, "ProbeEngine", "PutGameOptions")
    pushes = [i for i in body if i.startswith("push")]
    check(pushes == [f"pushl\t${v}" for v in (23044, 23043, 23042, 23041)],
          f"msvc: NotifyRawData arguments not pushed right to left: {pushes}")

    # mingw host -> engine: slot offsets in table order, `this` in ECX,
    # argument k at 4(k-1)(%esp) at the call, and the stack re-adjusted after
    # it (sub $4n) because the callee popped.
    name = next(n for n in host if n.startswith("DriveEngine"))
    body = host[name]
    calls = [i for i, ins in enumerate(body) if ins.startswith("call")]
    check(len(calls) == len(OPS), f"mingw: {len(calls)} calls in DriveEngine")
    prev = 0
    for index, ((op, n), at) in enumerate(zip(OPS, calls)):
        m = re.search(r"\*(0x[0-9a-f]+)?\(%e[a-d]x\)", body[at])
        check(m is not None and int(m.group(1) or "0", 16) == 4 * index, f"mingw: {op} calls slot {body[at]}")
        check(re.search(r",%ecx$", body[at - 1]) is not None, f"mingw: {op} does not pass `this` in ECX")
        window = body[prev:at]
        for k in range(1, n + 1):
            value = f"0x{0x1A + index:x}00000{k}"
            where = "(%esp)" if k == 1 else f"{hex(4 * (k - 1))}(%esp)"
            check(any(i == f"movl   ${value},{where}" for i in window), f"mingw: {op} argument {k} not at {where}")
        after = body[at + 1] if at + 1 < len(body) else ""
        check((n == 0) or after == f"sub    ${hex(4 * n)},%esp", f"mingw: after {op}: {after}")
        prev = at + 1

    for f in failures:
        print("ABI mismatch:", f)
    print(f"checked {len(OPS)} operations and {len(CALLBACKS)} callbacks: {'FAILED' if failures else 'agree'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
