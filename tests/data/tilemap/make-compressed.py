#!/usr/bin/env python3
"""Writes Maps/Room{Zlib,Gzip,Zstd}.{tmx,tmj} and Maps/Chunks{Zlib,Zstd}.tmx: the Room map and a small
infinite map with every tile layer as base64 compressed data, the way Tiled saves them. Needs the
zstd command. Run from this folder; the output is committed."""
import base64, gzip, json, re, struct, subprocess, zlib

def pack(ids, how):
    raw = b"".join(struct.pack("<I", i) for i in ids)
    if how == "zlib":
        data = zlib.compress(raw, 9)
    elif how == "gzip":
        data = gzip.compress(raw, 9, mtime=0)
    else:
        data = subprocess.run(["zstd", "-q", "-19", "-c"], input=raw, capture_output=True, check=True).stdout
    return base64.b64encode(data).decode()

def csv_ids(text):
    return [int(v) for v in re.findall(r"\d+", text)]

def b64_ids(text):
    raw = base64.b64decode("".join(text.split()))
    return list(struct.unpack("<%dI" % (len(raw) // 4), raw))

tmx = open("Maps/Room.tmx").read()
tmj = json.load(open("Maps/Room.tmj"))

def tmx_layer(m, how):
    enc, body = m.group(1), m.group(2)
    ids = csv_ids(body) if enc == "csv" else b64_ids(body)
    return '<data encoding="base64" compression="%s">\n   %s\n  </data>' % (how, pack(ids, how))

def tmj_layers(layers, how):
    for l in layers:
        if l["type"] == "tilelayer":
            l["data"] = pack(l["data"], how)
            l["encoding"] = "base64"
            l["compression"] = how
        tmj_layers(l.get("layers", []), how)

for how, name in (("zlib", "Zlib"), ("gzip", "Gzip"), ("zstd", "Zstd")):
    out = re.sub(r'<data encoding="(csv|base64)">(.*?)</data>', lambda m: tmx_layer(m, how), tmx, flags=re.S)
    open("Maps/Room%s.tmx" % name, "w").write(out)
    j = json.loads(json.dumps(tmj))
    tmj_layers(j["layers"], how)
    open("Maps/Room%s.tmj" % name, "w").write(json.dumps(j, indent=1, ensure_ascii=False) + "\n")

# An infinite map with two 16x16 chunks, as Tiled writes them.
chunk_a = [(1 if (x + y) % 3 == 0 else 0) for y in range(16) for x in range(16)]
chunk_b = [(2 if x == y else 0) for y in range(16) for x in range(16)]
for how, name in (("zlib", "Zlib"), ("zstd", "Zstd")):
    open("Maps/Chunks%s.tmx" % name, "w").write(
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="30" '
        'height="20" tilewidth="16" tileheight="16" infinite="1" nextlayerid="2" nextobjectid="1">\n'
        ' <tileset firstgid="1" name="T" tilewidth="16" tileheight="16" tilecount="2" columns="2">\n'
        '  <image source="t.png" width="32" height="16"/>\n </tileset>\n'
        ' <layer id="1" name="Ground" width="32" height="16">\n'
        '  <data encoding="base64" compression="%s">\n'
        '   <chunk x="-16" y="0" width="16" height="16">\n    %s\n   </chunk>\n'
        '   <chunk x="0" y="0" width="16" height="16">\n    %s\n   </chunk>\n'
        '  </data>\n </layer>\n</map>\n' % (how, pack(chunk_a, how), pack(chunk_b, how)))
