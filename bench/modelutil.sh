# Transforms, exports and joins the converted grid.
source "$root/bench/lib/grid.sh"

grid_with_peer
mshconv -quiet -cl -max 65535 grid.dxf >/dev/null 2>&1
set_files="grid.msh grid.ply grid.mat grid.grp"

# model_job LABEL COMMAND OUTPUT...: the command, against a floor that reads the set and writes as
# many numbers and lines as the command's outputs hold.
model_job() {
  sh -c "$2" >/dev/null 2>&1
  job "$1" "$2" "text_floor $(counts "${@:3}") -o floor.txt $set_files"
}

model_job "mshtrans (64,800 triangles)" "mshtrans -s -1 2 3 -r 10 20 30 -o turned grid" \
  turned.{msh,ply,mat,grp}
model_job "mshcad (64,800 triangles)" "mshcad -o back.dxf grid.msh" back.dxf
model_job "mshjoin (64,800 triangles)" "mshjoin -o joined grid.msh" joined.{msh,ply,mat,grp}
