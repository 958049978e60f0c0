"""Prints the test cases of an end-to-end script, one `Class.method` a line, without importing it
(CMake runs this at configure time, before the programs the script starts are built)."""

import ast
import sys


def cases(path):
    tree = ast.parse(open(path, encoding="utf-8").read(), filename=path)
    for node in tree.body:
        if isinstance(node, ast.ClassDef):
            for item in node.body:
                if isinstance(item, ast.FunctionDef) and item.name.startswith("test"):
                    yield f"{node.name}.{item.name}"


if __name__ == "__main__":
    found = list(cases(sys.argv[1]))
    if not found:
        sys.exit(f"{sys.argv[1]}: no test cases")
    print("\n".join(found))
