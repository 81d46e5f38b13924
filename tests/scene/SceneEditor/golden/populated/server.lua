maps[12]={
		sceneId=12,
		sceneName='Map_12',
		width=4,
		height=3,
		altitude=20,
		monsters={{pos_x=2,pos_y=-4,monster_type_id=20001,interval=1000,num=1,historytotalnum=0,areaId=0,radius=0.1,door_radius=0,pos_list='1,3|3,4',eulerAngles=0},{pos_x=1.234568E+07,pos_y=0,monster_type_id=20002,interval=500,num=3,historytotalnum=10,areaId=4,radius=0,door_radius=1.5E+07,pos_list='',eulerAngles=270},},
		gathers={{gather_id=30001,pos_x=4,pos_y=0, interval=0, allowRefresh=true},{gather_id=30002,pos_x=-2,pos_y=0, interval=60000, allowRefresh=false},},
		mask='1110|0111|0011',
		}