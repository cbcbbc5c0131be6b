#!/usr/bin/env python3
# A data consumer of Aviorna in a dozen lines: points the simulator's data destination (19) at
# itself with ISET, selects data sets with DSEL and prints each row it receives as "set: v1 .. v8".
# Usage: data_client.py SIM_ADDRESS SIM_PORT ROWS SET [SET ...]   (for example 127.0.0.1 49000 5 18)
import socket, struct, sys
sim = (sys.argv[1], int(sys.argv[2])); rows = int(sys.argv[3]); sets = [int(s) for s in sys.argv[4:]]
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); s.settimeout(30)
me, port = s.getsockname()
s.sendto(b"ISET\0" + struct.pack(">i16s6s2xi", 19, me.encode(), str(port).encode(), 1), sim)
s.sendto(b"DSEL\0" + b"".join(struct.pack(">i", n) for n in sets), sim)
while rows > 0:
    d = s.recv(2800)
    for at in range(5, len(d) - 35, 36) if d[:4] == b"DATA" else []:
        print("%d: %s" % (struct.unpack(">i", d[at:at + 4])[0], " ".join("%.6g" % v for v in struct.unpack(">8f", d[at + 4:at + 36]))), flush=True); rows -= 1
