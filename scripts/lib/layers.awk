# Reports each #include that crosses the layers the wrong way. Its arguments are all of the project's
# C++ files, relative to the root.

BEGIN {
  # A layer may include itself and what is listed for it. "system" is any header that is not ours, and
  # "standard" those of them that every platform has. A file belongs to the deepest layer that holds it;
  # tests and benchmarks belong to none and may include anything.
  program = "system include/orbilens src/render/core platform/ui platform/display platform/panomorph platform/tracker"
  library = program " src/resources"

  may["include/orbilens"]   = "stddef.h"
  may["src/render/core"]    = "standard include/orbilens"
  may["platform/ui"]        = "system"
  may["platform/runtime"]   = "system"
  may["src/resources"]      = "system"
  may["src/support"]        = library
  may["src/render"]         = library " src/support"
  may["src/viewer"]         = library " src/support src/render"
  may["src/lenses"]         = library " src/support src/render src/viewer"
  may["src/interface"]      = library " src/support src/render src/viewer src/lenses"
  may["platform/display"]   = program " platform/display/pixels"
  may["platform/panomorph"] = program
  may["platform/tracker"]   = program
  may["platform/partner"]   = program
  may["examples"]           = program

  may["platform/display/pixels"] = "standard src/render/core"

  for (i = 1; i < ARGC; i++) ours[ARGV[i]] = 1
}

function layer_of(path) {
  while (sub(/\/[^\/]*$/, "", path))
    if (path in may) return path
  return ""
}

# The file of ours that an include names, if any.
function resolve(name,    folder, roots, count, i, path) {
  folder = FILENAME
  sub(/[^\/]*$/, "", folder)
  count = split(folder " src/ include/ platform/ examples/ tests/ ./", roots, " ")
  for (i = 1; i <= count; i++) {
    path = roots[i] name
    sub(/^\.\//, "", path)
    while (sub(/\/\.\//, "/", path) || sub(/[^\/.]+\/\.\.\//, "", path)) {}
    if (path in ours) return path
  }
  return ""
}

function allowed(layer, what) { return what != "" && index(" " may[layer] " ", " " what " ") }

function is_standard(name) { return name ~ /^([a-z_]+|[a-z]*intrin\.h|cpuid\.h|std(def|int)\.h)$/ }

function report(text) {
  print FILENAME ":" FNR ": " text
  failed = 1
}

FNR == 1 {
  layer = layer_of(FILENAME)
  if (layer == "" && FILENAME ~ /^(include|platform|src)\//) report("belongs to no layer")
}

layer != "" && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
  split($0, parts, /["<>]/)
  name = parts[2]
  file = resolve(name)
  if (file != "")
    ok = layer_of(file) == layer || allowed(layer, layer_of(file))
  else
    ok = allowed(layer, "system") || allowed(layer, name) || (allowed(layer, "standard") && is_standard(name))
  if (!ok) report(layer " may not include " name)
}

END { exit failed }
