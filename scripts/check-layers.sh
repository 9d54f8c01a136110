#!/usr/bin/env bash
# Fails when an include runs against the layer order written in ARCHITECTURE.md (its ```layers
# block): a folder of src/ includes only the folders below it, never its peer or one above it;
# src/db includes no widget header; devdb/ and apps/ include only what their line allows.
# Prints every offending include as FILE:LINE: ... and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

map=ARCHITECTURE.md
block=$(sed -n '/^```layers$/,/^```$/p' "$map" | sed '1d;$d' | sed 's/#.*//' | grep -v '^[[:space:]]*$' || true)
if [[ -z "$block" ]]; then
  echo "check-layers: no \`\`\`layers block in $map" >&2
  exit 2
fi

declare -A rank=()   # src folder -> rank (0 lowest)
declare -A beside=() # folder beside the layers -> what it may include (folders or header paths)
r=0
while IFS= read -r line; do
  if [[ "$line" == *:* ]]; then
    read -r folder <<<"${line%%:*}"
    read -r allowed <<<"${line#*:}"
    beside[$folder]=$allowed
  else
    for folder in $line; do rank[$folder]=$r; done
    r=$((r + 1))
  fi
done <<<"$block"

bad=0
report() { echo "$1: $2" >&2; bad=1; }

inc_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)"'
# The layer an include names (its first path component, when that is a layer of src/) into $target.
layer_of() {
  target=""
  local first=${1%%/*}
  if [[ "$1" == */* && -n "${rank[$first]+x}" ]]; then target=$first; fi
}

# src/: every "layer/..." include must name a folder of lower rank (or the file's own folder).
for folder in "${!rank[@]}"; do
  [[ -d "src/$folder" ]] || { report "$map" "layer $folder has no folder src/$folder"; continue; }
  while IFS=: read -r file lineno text; do
    [[ "$text" =~ $inc_re ]] || continue
    inc=${BASH_REMATCH[1]}
    layer_of "$inc"
    [[ -z "$target" || "$target" == "$folder" ]] && continue
    if ((rank[$target] >= rank[$folder])); then
      how=above; ((rank[$target] == rank[$folder])) && how="a peer of"
      report "$file:$lineno" "src/$folder includes \"$inc\": $target is $how $folder"
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "src/$folder" --include='*.h' --include='*.cpp' || true)
done

# The database layer knows no widgets.
while IFS=: read -r file lineno text; do
  report "$file:$lineno" "src/db includes a widget header: $text"
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(QtWidgets/|QWidget>|QDialog>|QApplication>|QMessageBox>|QAbstractButton>|QLineEdit>|QComboBox>|QTableView>|QLabel>)' src/db || true)

# Folders beside the layers: only the folders or headers their line names.
for folder in "${!beside[@]}"; do
  [[ -d "$folder" ]] || continue
  allowed=${beside[$folder]}
  while IFS=: read -r file lineno text; do
    [[ "$text" =~ $inc_re ]] || continue
    inc=${BASH_REMATCH[1]}
    layer_of "$inc"
    [[ -z "$target" ]] && continue
    ok=0
    for a in $allowed; do
      [[ "$a" == "$target" || "$a" == "$inc" ]] && ok=1
    done
    ((ok)) || report "$file:$lineno" "$folder/ includes \"$inc\": it may include only $allowed"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" --include='*.h' --include='*.cpp' || true)
done

if ((bad)); then
  echo "check-layers: includes against the layer order of $map" >&2
  exit 1
fi
echo "check-layers: every include follows the layer order of $map"
