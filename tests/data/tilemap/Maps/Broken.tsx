<?xml version="1.0"?>
<tileset name="Broken" tilewidth="16"
